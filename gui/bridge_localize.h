// Localisation on the interpreter's side: the language files LOCALIZE loads,
// TRANSLATE$, and the translation of the labels the GUI statements pass on.
#pragma once

#include <string>

namespace kob {

// Whether LOCALIZE has turned the translation of labels on (it stays on).
bool localizing();

// The translation of the whole text, or the text itself when there is none.
std::string translated(const char *text);

} // namespace kob
