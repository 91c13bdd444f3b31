// CLIPBOARD COPY and CLIPBOARD PASTE$: plain text on the desktop's clipboard.
#include <QClipboard>
#include <QGuiApplication>

#include "gui/kob_gui.h"

namespace kob::gui {

void KobInterface::ClipboardCopy(const char *text)
{
    if (QClipboard *board = QGuiApplication::clipboard())
        board->setText(QString::fromUtf8(text));
}

std::string KobInterface::ClipboardPaste()
{
    QClipboard *board = QGuiApplication::clipboard();
    return board ? board->text().toStdString() : std::string();
}

} // namespace kob::gui
