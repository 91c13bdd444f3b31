// Bound programs: a program carried inside an executable, and the writing of one.
//
// An interpreter carries a program in one of two ways: compiled in (the packer's
// zlib stream, registered by the embedding executable at start-up), or appended
// to a copy of the executable by -bind / BIND, behind a trailer. Either way the
// interpreter is bound, hands every command-line word to that program, and the
// lexer reads the program text through embedded_program() or zread().
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace kob {

struct command;

// The bound test: true when the running executable carries a program (a valid
// trailer, or a compiled-in program). A damaged trailer is a fatal error.
bool isbound();

// The whole text of the carried program, decompressed on the first call and kept
// for the rest of the run. False when the interpreter is not bound.
bool embedded_program(const char **text, std::size_t *length);

// Block read over the carried program, with the contract of fread (element size
// times count bytes at most): successive calls deliver successive pieces of the
// text, 0 at its end. The stream is not used.
std::size_t zread(void *buffer, std::size_t size, std::size_t count, std::FILE *stream);
extern bool isparsed; // the carried program has been delivered to its end

// Called by the embedding executable before main: the packer's array (element
// count as given by sizeof, which includes the final blank) and the length of
// the program text before compression.
bool set_embedded_program(const char *data, std::size_t compressed_size, std::size_t length);

// The trailer of a bound file:
//   ... program text, "\nend\n", "rem %08d\n" (bytes of the text), "rem <cookie>\n"
extern const char bind_cookie[]; // "__QuOrLeX_MaGiC_CoOkIe__"
enum trailer_state { TRAILER_ABSENT, TRAILER_VALID, TRAILER_DAMAGED };
struct trailer_info {
    long long payload_start = 0;  // offset of the text (the first library header)
    long long payload_length = 0; // the count of the trailer
    const char *problem = "";     // what is wrong with a damaged trailer
};
trailer_state read_trailer(std::FILE *file, trailer_info &info);

// The files a bound program was read from, so that its messages name the same
// files as the unbound program's. The binder lists them between the copy of
// the interpreter and the program text, where a reader of the text alone sees
// only more of the executable:
//   "NAME LENGTH PATH\n" for the program ("main") and each library (short name,
//   bytes of the path, the path), then
//   "kob-sources %08d %08x\n" (bytes of the entries, CRC-32 of the program text).
struct source_file {
    std::string short_name;
    std::string path;
};
struct source_list {
    std::vector<source_file> files;
    long long start = 0; // offset of the list in the bound file
};
// The list just before the text a valid trailer describes; false when there is
// none or it does not belong to that text.
bool read_source_list(std::FILE *file, const trailer_info &info, const char *text,
                      source_list &list);
std::string source_list_text(const std::vector<source_file> &files, unsigned long text_crc);
const source_list *bound_sources(); // the running bound program's list, or null
// The program's file as the binder named it, else the interpreter's path.
const char *bound_program_name();

// The file the running interpreter was loaded from: /proc/self/exe when it can
// be read, else interpreter_path.
const char *self_executable();

bool mybind(const char *path);  // writes the interpreter, libraries and program into path

// Documentation: the DOCU commands of the main program, chained through nextlink.
extern command *docuhead;
extern int docucount;
void create_docu_array();       // fills docu$() after a parse without errors

// The MIME signature named by a MIMETYPE line of the program file.
const char *read_signature(int argc, char **argv);
const char *app_signature();    // what read_signature found (or the default)

} // namespace kob
