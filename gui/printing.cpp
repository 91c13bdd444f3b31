// PRINTER SETUP and PRINTER through Qt's print support. A view prints page
// by page in bands as high as the printable area; an editor's text prints
// in whole lines.
#include <QPageSetupDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>
#include <memory>

#include "gui/dialogs.h"
#include "gui/kob_gui.h"
#include "gui/printer_settings.h"
#include "gui/widgets/scroll_bar.h"

namespace kob::gui {

namespace {

// The results of PRINTER.
enum : int {
    PRINTED = 0,
    SETUP_CANCELLED = 1,
    INVALID_SETTINGS = 2,
    VIEW_NOT_FOUND = 3,
    NO_PAGE = 4,
    PRINTING_CANCELLED = 5,
};

std::shared_ptr<QPrinter> new_printer()
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setResolution(print_resolution);
    printer->setFullPage(false);
    return printer;
}

// The text an editor widget shows, or null.
const QTextDocument *text_of(QWidget *w)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return plain->document();
    if (auto *rich = qobject_cast<QTextEdit *>(w))
        return rich->document();
    return nullptr;
}

// What is printed: a view as large as it is, or an editor's whole text
// wrapped at the page width.
class Content {
public:
    Content(QWidget *w, int page_width) : widget(w)
    {
        if (const QTextDocument *doc = text_of(w)) {
            text.reset(doc->clone());
            text->setDefaultFont(doc->defaultFont());
            text->setTextWidth(page_width);
            line = std::max(1, QFontMetrics(doc->defaultFont()).lineSpacing());
            height = static_cast<int>(std::ceil(text->size().height()));
            width = page_width;
        } else {
            height = w->height();
            width = w->width();
        }
    }

    // A page of text ends after its last whole line.
    int page_height(int printable) const
    {
        return text ? std::max(line, printable / line * line) : printable;
    }

    void draw_band(QPainter &p, int top, int band_height, int page_width) const
    {
        const QRect band(0, top, std::min(width, page_width), band_height);
        if (text) {
            p.save();
            p.translate(0, -top);
            text->drawContents(&p, band);
            p.restore();
        } else {
            widget->render(&p, QPoint(0, 0), QRegion(band));
        }
    }

    int height = 0;

private:
    QWidget *widget;
    std::unique_ptr<QTextDocument> text;
    int line = 1;
    int width = 0;
};

int print_view(KobInterface *k, QPrinter &printer, const char *name)
{
    QWidget *w = k->FindWidget(name);
    if (!w)
        return VIEW_NOT_FOUND;
    // A scroll view prints all of the view it scrolls.
    if (auto *frame = qobject_cast<KobScrollView *>(w); frame && frame->Target())
        w = frame->Target();
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    const int page_width = std::max(1, static_cast<int>(printable.width()));
    const Content content(w, page_width);
    // A page at least one pixel high, and no page more than the content needs.
    const int page_height =
        content.page_height(std::max(1, static_cast<int>(std::ceil(printable.height()))));
    const int pages = (content.height + page_height - 1) / page_height;
    const int first = std::max(1, printer.fromPage());
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), pages) : pages;
    if (last < first)
        return NO_PAGE;
    QPainter painter;
    if (!painter.begin(&printer))
        return PRINTING_CANCELLED;
    for (int page = first; page <= last; page++) {
        if (page > first && !printer.newPage()) {
            painter.end();
            return PRINTING_CANCELLED;
        }
        const int top = (page - 1) * page_height;
        content.draw_band(painter, top, std::min(page_height, content.height - top), page_width);
    }
    return painter.end() ? PRINTED : PRINTING_CANCELLED;
}

// The page setup dialog for printer; `done` gets whether the user confirmed.
template <class F> void page_setup(std::shared_ptr<QPrinter> printer, F done)
{
    auto *dialog = new QPageSetupDialog(printer.get(), nullptr);
    dialog->setObjectName(QStringLiteral("pagesetup"));
    // The printer lives as long as the dialog's connection.
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [printer, done](int result) { done(result == QDialog::Accepted); });
    start_dialog(dialog);
}

} // namespace

result KobInterface::PrinterConfig(const char *file)
{
    auto printer = new_printer();
    const QString path = QString::fromUtf8(file);
    // The dialog starts from the settings the file holds.
    read_printer_settings(path, printer.get());
    page_setup(printer, [printer, path](bool confirmed) {
        if (confirmed)
            write_printer_settings(path, *printer);
        answer_dialog(0);
    });
    return {};
}

result KobInterface::Printer(const char *job, const char *setup_file, const char *view)
{
    auto printer = new_printer();
    printer->setDocName(QString::fromUtf8(job));
    const std::string name = view;
    switch (read_printer_settings(QString::fromUtf8(setup_file), printer.get())) {
    case SettingsFile::read:
        answer_dialog(print_view(this, *printer, view));
        break;
    case SettingsFile::invalid:
        answer_dialog(INVALID_SETTINGS);
        break;
    case SettingsFile::missing:
    case SettingsFile::not_settings:
        page_setup(printer, [this, printer, name](bool confirmed) {
            answer_dialog(confirmed ? print_view(this, *printer, name.c_str()) : SETUP_CANCELLED);
        });
        break;
    }
    return {};
}

} // namespace kob::gui
