// Libraries: the import of library files while the program is read, and the
// qualification of names with the short name of the library they are written in.
#pragma once

#include <cstdio>

#include "core/library.h"

namespace kob {

// Sets up level 0: a string buffer over text when given, else a stream buffer.
void open_main(FILE *stream, const char *text, const char *name);
void open_string(const char *text);
bool import_lib(const char *text);
// Finds and opens a library file; its path (a fresh copy) through path when given.
FILE *open_library(const char *name, char **path = nullptr);
void switchlib();
libfile *new_file(const char *path, const char *short_name);
// Bound, the text of the library short_name came from the file path: its record,
// and so its messages, name that file.
void name_inline_library(const char *short_name, const char *path);

// Qualified names, in a buffer the next call overwrites (it grows as needed).
char *dotify(const char *name, bool with_function);
void create_sublink(const char *name);

} // namespace kob
