// FILEPANEL: Qt's own (not the desktop's) file dialog, the same on every
// machine, to choose a file or a directory to load or a name to save under.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "gui/dialogs.h"
#include "gui/kob_gui.h"

namespace kob::gui {

namespace {

enum class PanelMode { none, load_file, save_file, load_directory, load_file_and_directory };

// The mode words are tried in this order; the last one found wins, so that
// "Load-File-and-Directory" is not taken for "Load-File".
PanelMode mode_of(const char *text)
{
    static const struct {
        const char *word;
        PanelMode mode;
    } words[] = {{"Load-File", PanelMode::load_file},
                 {"Save-File", PanelMode::save_file},
                 {"Load-Directory", PanelMode::load_directory},
                 {"Load-File-and-Directory", PanelMode::load_file_and_directory}};
    PanelMode mode = PanelMode::none;
    for (const auto &w : words)
        if (has_word(text, w.word))
            mode = w.mode;
    return mode;
}

class KobFilePanel : public QFileDialog {
public:
    explicit KobFilePanel(PanelMode m) : mode(m) {}

    void accept() override
    {
        // Qt's dialog opens a directory instead of choosing it; here either will do.
        if (mode == PanelMode::load_file_and_directory) {
            const QStringList chosen = selectedFiles();
            if (!chosen.isEmpty() && QFileInfo::exists(chosen.first())) {
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }

    const PanelMode mode;
};

// What the panel answers: the chosen path when it may be saved to or exists,
// else "". False: a file was chosen where a directory was asked for, and the
// panel stays.
bool answer_of(KobFilePanel *panel, int result, std::string *path)
{
    path->clear();
    const QStringList chosen = panel->selectedFiles();
    if (result != QDialog::Accepted || chosen.isEmpty())
        return true;
    const QFileInfo entry(chosen.first());
    if (panel->mode == PanelMode::load_directory && entry.exists() && !entry.isDir())
        return false;
    if (panel->mode == PanelMode::save_file || entry.exists())
        *path = entry.absoluteFilePath().toStdString();
    return true;
}

result open_panel(const char *mode_text, const char *title, const char *directory,
                  const char *name)
{
    const PanelMode mode = mode_of(mode_text);
    if (mode == PanelMode::none)
        return KobInterface::ErrorGen("Invalid Option");
    auto *panel = new KobFilePanel(mode);
    panel->setObjectName(QStringLiteral("filepanel"));
    panel->setOption(QFileDialog::DontUseNativeDialog);
    // No question of its own: the program decides about a file that exists.
    panel->setOption(QFileDialog::DontConfirmOverwrite);
    switch (mode) {
    case PanelMode::save_file:
        panel->setAcceptMode(QFileDialog::AcceptSave);
        panel->setFileMode(QFileDialog::AnyFile);
        break;
    case PanelMode::load_directory:
        panel->setFileMode(QFileDialog::Directory);
        panel->setOption(QFileDialog::ShowDirsOnly);
        break;
    default:
        panel->setFileMode(QFileDialog::ExistingFile);
        break;
    }
    const QString start = QString::fromUtf8(directory);
    panel->setDirectory(QFileInfo(start).isDir() ? start : QDir::homePath());
    if (mode == PanelMode::save_file)
        panel->selectFile(QString::fromUtf8(name));
    panel->setWindowTitle(QString::fromUtf8(title));
    QObject::connect(panel, &QDialog::finished, panel, [panel](int result) {
        std::string path;
        if (answer_of(panel, result, &path))
            answer_dialog(0, path);
        else
            panel->show(); // a file where a directory was asked for
    });
    start_dialog(panel);
    return {};
}

} // namespace

result KobInterface::LoadFilePanel(const char *mode, const char *title, const char *directory)
{
    return open_panel(mode, title, directory, "");
}

result KobInterface::SaveFilePanel(const char *mode, const char *title, const char *directory,
                                   const char *filename)
{
    return open_panel(mode, title, directory, filename);
}

} // namespace kob::gui
