// Libraries: one record per program or library file, and the qualification of
// names with the short name of the library they are written in.
#pragma once

#include <cstdio>

namespace kob {

struct command;

struct libfile {
    char *path = nullptr;        // file name as opened
    int path_length = 0;
    char *short_name = nullptr;  // "main" for the main program
    int short_name_length = 0;
    int saved_line = 1;          // yylineno to restore when this library is current again
    command *datapointer = nullptr; // next DATA command to read
    command *firstdata = nullptr;   // first DATA command of the library
    libfile *next = nullptr;     // all records in creation order
};

constexpr int max_include_depth = 5;
constexpr int max_libraries = 100;

extern libfile *currlib;
extern libfile *libfile_stack[max_include_depth];
extern libfile *libfile_chain[max_libraries];
extern int libfile_chain_length;
extern int include_stack_ptr;
extern bool inlib;
extern bool end_of_import;

// Sets up level 0: a string buffer over text when given, else a stream buffer.
void open_main(FILE *stream, const char *text, const char *name);
void open_string(const char *text);
bool import_lib(const char *text);
// Finds and opens a library file; its path (a fresh copy) through path when given.
FILE *open_library(const char *name, char **path = nullptr);
void switchlib();
libfile *new_file(const char *path, const char *short_name);

// Qualified names, in a buffer the next call overwrites (it grows as needed).
char *dotify(const char *name, bool with_function);
char *strip(const char *name);
void create_sublink(const char *name);

} // namespace kob
