// The library record: one per program or library file, made while the program
// is read and kept until the process ends. Commands point to the record of the
// file they were written in.
#pragma once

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

// A qualified name as a program sees it ("main.x@main.f" is "x"), in a buffer
// the next call overwrites; at the debug info level the name is left whole.
char *strip(const char *name);

} // namespace kob
