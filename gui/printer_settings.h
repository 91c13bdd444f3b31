// The printer settings file of PRINTER SETUP and PRINTER: a text that starts
// with the line "# kob printer settings" and holds "key = value" lines:
//
//     printer = office        a printer by name (none: the system's default)
//     output-file = out.pdf   a PDF file instead of a printer
//     paper = A4              a paper name, or WIDTHxHEIGHT in points
//     orientation = portrait  or landscape
//     margins = 36 36 36 36   left, top, right and bottom, in points
//     pages = all             or FIRST-LAST
//     copies = 1
//
// Blank lines and lines starting with "#" are ignored; a key left out keeps
// the default.
#pragma once

#include <QString>

class QPrinter;

namespace kob::gui {

enum class SettingsFile {
    read,         // the settings are in the printer
    missing,      // the file cannot be read
    not_settings, // it is no settings file
    invalid,      // a settings file with a line the printer cannot take
};

SettingsFile read_printer_settings(const QString &path, QPrinter *printer);
// False when the file cannot be written.
bool write_printer_settings(const QString &path, const QPrinter &printer);

// Every printer prints at 72 dots per inch: a pixel of a view is a point.
constexpr int print_resolution = 72;

} // namespace kob::gui
