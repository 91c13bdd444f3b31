// Reading and writing the printer settings file.
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include "gui/printer_settings.h"

namespace kob::gui {

namespace {

// Keeps a printer's output target, page layout, page range and copy count as lines of text and
// puts them back. Reading checks the first line against header and then hands each key and value
// to apply, which changes the printer at once; it stops at the first line refused, with the
// settings of earlier lines already in place. Writing turns the printer's state into the same
// keys, so a new key or unit needs a change on both sides. paper_of and paper_text form such a
// pair.
const QString header = QStringLiteral("# kob printer settings");

// A paper by its name (A4, Letter ...) or as WIDTHxHEIGHT in points.
bool paper_of(const QString &text, QPageSize *size)
{
    static const QRegularExpression custom(
        QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]+)?)\\s*x\\s*([0-9]+(?:\\.[0-9]+)?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (QRegularExpressionMatch m = custom.match(text); m.hasMatch()) {
        // ExactMatch keeps a size that is merely close to a standard paper from being taken for
        // that paper.
        QSizeF points(m.captured(1).toDouble(), m.captured(2).toDouble());
        if (points.width() < 1 || points.height() < 1 || points.width() > 14400 ||
            points.height() > 14400)
            return false;
        *size = QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
        return true;
    }
    // Compares with key(), which is what paper_text writes, so "letter" finds Letter. Custom is
    // left out because it names no fixed size.
    for (int id = 0; id <= QPageSize::LastPageSize; id++) {
        QPageSize p(static_cast<QPageSize::PageSizeId>(id));
        if (id != QPageSize::Custom && p.key().compare(text, Qt::CaseInsensitive) == 0) {
            *size = p;
            return true;
        }
    }
    return false;
}

QString paper_text(const QPageSize &size)
{
    if (size.id() != QPageSize::Custom)
        return size.key();
    QSizeF p = size.size(QPageSize::Point);
    return QString::number(p.width()) + "x" + QString::number(p.height());
}

// `count` numbers of points, separated by blanks.
bool numbers_of(const QString &text, int count, QList<double> *out)
{
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")),
                                         Qt::SkipEmptyParts);
    if (words.size() != count)
        return false;
    // Numbers are appended as they are checked, so a refused text can leave some of them in out;
    // the caller drops its list then.
    for (const QString &w : words) {
        bool ok = false;
        double v = w.toDouble(&ok);
        if (!ok || v < 0 || v > 14400)
            return false;
        out->append(v);
    }
    return true;
}

// Applies one setting; false when the printer cannot take it.
bool apply(const QString &key, const QString &value, QPrinter *printer)
{
    // This branch and the next both set the output format, so if a file holds both keys the later
    // line decides.
    if (key == "printer") {
        printer->setOutputFormat(QPrinter::NativeFormat);
        printer->setPrinterName(value);
    } else if (key == "output-file") {
        if (value.isEmpty())
            return false;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(value);
    } else if (key == "paper") {
        QPageSize size;
        if (!paper_of(value, &size))
            return false;
        printer->setPageSize(size);
    } else if (key == "orientation") {
        if (value.compare("portrait", Qt::CaseInsensitive) == 0)
            printer->setPageOrientation(QPageLayout::Portrait);
        else if (value.compare("landscape", Qt::CaseInsensitive) == 0)
            printer->setPageOrientation(QPageLayout::Landscape);
        else
            return false;
    } else if (key == "margins") {
        QList<double> m;
        if (!numbers_of(value, 4, &m))
            return false;
        printer->setPageMargins(QMarginsF(m[0], m[1], m[2], m[3]), QPageLayout::Point);
    } else if (key == "pages") {
        // At most six digits a number, so toInt cannot overflow. "3-7" is taken; "0-4" and "7-3"
        // match but are refused below, and a single page has to be written as "5-5".
        static const QRegularExpression range(
            QStringLiteral("^([0-9]{1,6})\\s*-\\s*([0-9]{1,6})$"));
        if (value.compare("all", Qt::CaseInsensitive) == 0) {
            // Qt takes 0 and 0 as no range, which prints all pages; the writer tests fromPage()
            // for the same 0.
            printer->setFromTo(0, 0);
        } else if (QRegularExpressionMatch m = range.match(value); m.hasMatch()) {
            int first = m.captured(1).toInt(), last = m.captured(2).toInt();
            if (first < 1 || last < first)
                return false;
            printer->setFromTo(first, last);
        } else {
            return false;
        }
    } else if (key == "copies") {
        bool ok = false;
        int n = value.toInt(&ok);
        if (!ok || n < 1 || n > 999)
            return false;
        printer->setCopyCount(n);
    } else {
        return false;
    }
    return true;
}

} // namespace

SettingsFile read_printer_settings(const QString &path, QPrinter *printer)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return SettingsFile::missing;
    QTextStream in(&file);
    if (in.readLine().trimmed() != header)
        return SettingsFile::not_settings;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Splits at the first "=", so "output-file = a=b.pdf" gives the value "a=b.pdf". The key
        // is lowered, the value keeps its case.
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            return SettingsFile::invalid;
        const QString key = line.left(eq).trimmed().toLower();
        if (!apply(key, line.mid(eq + 1).trimmed(), printer))
            return SettingsFile::invalid;
    }
    return SettingsFile::read;
}

bool write_printer_settings(const QString &path, const QPrinter &printer)
{
    // QSaveFile writes beside the target and replaces it in commit(), so a failed write leaves the
    // old settings file as it was.
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF m = layout.margins(QPageLayout::Point);
    QTextStream out(&file);
    out << header << "\n";
    if (printer.outputFormat() == QPrinter::PdfFormat)
        out << "output-file = " << printer.outputFileName() << "\n";
    else if (!printer.printerName().isEmpty())
        out << "printer = " << printer.printerName() << "\n";
    // Reading applies lines in this order, so the margins meet a page that already has its size
    // and orientation.
    out << "paper = " << paper_text(layout.pageSize()) << "\n";
    out << "orientation = "
        << (layout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait") << "\n";
    out << "margins = " << m.left() << " " << m.top() << " " << m.right() << " " << m.bottom()
        << "\n";
    if (printer.fromPage() > 0)
        out << "pages = " << printer.fromPage() << "-" << printer.toPage() << "\n";
    else
        out << "pages = all\n";
    out << "copies = " << printer.copyCount() << "\n";
    // The stream buffers its text. Without this flush commit() could put a file in place that
    // lacks the last lines.
    out.flush();
    return file.commit();
}

} // namespace kob::gui
