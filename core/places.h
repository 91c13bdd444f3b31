// The fixed places of the old desktop system, mapped in one place onto Linux:
//   /boot/home                    -> $HOME
//   /boot/home/config/settings    -> $XDG_CONFIG_HOME (default ~/.config)
//   /boot/home/config/lib         -> $XDG_DATA_HOME   (default ~/.local/share)
//   /boot/home/config/lib/kob     -> $XDG_DATA_HOME/kob/lib (the library directory)
#pragma once

#include <string>

namespace kob {

const char *library_directory();      // default directory searched for libraries
std::string config_directory();       // settings
std::string home_directory();
std::string application_directory();  // directory of the running executable
// A path that names one of the old fixed places is rewritten to its Linux place.
std::string map_system_path(const std::string &path);

} // namespace kob
