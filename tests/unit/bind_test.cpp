// Bound files, the carried program, documentation and the program signature.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "driver/bind.h"
#include "core/command.h"
#include "core/diag.h"
#include "driver/driver.h"
#include "frontend/emit.h"
#include "frontend/lexer.h"
#include "frontend/library.h"
#include "runtime/arrays.h"
#include "runtime/symbols.h"

using namespace kob;

namespace {

// Binary mode keeps NUL bytes and line endings as they are, which the comparisons of executables
// need. A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held before. The stream is flushed and closed when it goes out of scope,
// so the data is on disk before the caller opens the file again.
void spit(const std::string &path, const std::string &data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

const std::string cookie_line = "rem __QuOrLeX_MaGiC_CoOkIe__\n";

// Builds the end of a bound file around the text. The count is a separate argument so that a test
// can state a wrong one; it is padded with zeros to eight digits, so 45 becomes "rem 00000045".
// The newline before "end" belongs to the trailer and is not part of the count.
std::string trailer(const std::string &text, size_t count)
{
    char line[40];
    std::snprintf(line, sizeof line, "rem %08zu\n", count);
    return text + "\nend\n" + line + cookie_line;
}

// A scratch directory, removed with everything in it.
struct scratch {
    std::string dir;
    scratch()
    {
        // mkdtemp writes the final name over the X's, so the template must be a writable array and
        // not a string literal.
        char tmpl[] = "/tmp/kob_bind_XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~scratch()
    {
        std::string cmd = "rm -rf '" + dir + "'";
        if (std::system(cmd.c_str()) != 0)
            std::perror("rm");
    }
    std::string path(const std::string &name) const { return dir + "/" + name; }
    // Gives the names in whatever order the directory yields them, hidden ones included, so
    // callers count them or look at each one and do not rely on positions.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        DIR *d = opendir(dir.c_str());
        while (dirent *e = readdir(d))
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
                names.push_back(e->d_name);
        closedir(d);
        return names;
    }
};

// Puts the data into a real file, because read_trailer works on an open stream. The file lives in
// a scratch directory of its own and so does not disturb the entry counts of a test that has
// another one open.
trailer_state check_trailer(const std::string &data, trailer_info &info)
{
    scratch s;
    spit(s.path("f"), data);
    std::FILE *f = std::fopen(s.path("f").c_str(), "rb");
    trailer_state st = read_trailer(f, info);
    std::fclose(f);
    return st;
}

} // namespace

TEST(Trailer, ReadsTheCountAndFindsTheText)
{
    // The 5000 filler bytes stand for the interpreter, so the text must be found at offset 5000.
    // Its length must come out without the "\nend\n" that follows it.
    std::string exe(5000, 'x');
    std::string text = "\nimport main\n\nimport __END_OF_IMPORT\nprint 1\n";
    trailer_info info;
    ASSERT_EQ(check_trailer(exe + trailer(text, text.size()), info), TRAILER_VALID);
    EXPECT_EQ(info.payload_start, 5000);
    EXPECT_EQ(info.payload_length, static_cast<long long>(text.size()));
}

TEST(Trailer, DamagedOrAbsentTrailers)
{
    // This text is 20 bytes long: 13 for the import line with its two newlines and 7 for "print
    // 1". The cases that write 00000020 by hand therefore give the right count and differ from a
    // good trailer in one other point only.
    const std::string text = "\nimport main\nprint 1";
    struct {
        const char *what;
        std::string data;
        trailer_state expected;
    } cases[] = {
        {"plain file", "just an executable\n", TRAILER_ABSENT},
        {"empty file", "", TRAILER_ABSENT},
        {"count larger than the file", trailer(text, 100000), TRAILER_DAMAGED},
        {"no end marker", text + "\nrem 00000020\n" + cookie_line, TRAILER_DAMAGED},
        {"count not digits", text + "\nend\nrem 0000x020\n" + cookie_line, TRAILER_DAMAGED},
        {"count line missing", text + "\nend\n" + cookie_line, TRAILER_DAMAGED},
        {"cookie not last", trailer(text, text.size()) + "more", TRAILER_DAMAGED},
        {"cookie without newline", text + "\nend\nrem 00000020\nrem __QuOrLeX_MaGiC_CoOkIe__",
         TRAILER_DAMAGED},
        {"only a cookie line", cookie_line, TRAILER_DAMAGED},
    };
    // Without any cookie the file counts as an ordinary one; once a cookie is there, each
    // departure from the layout counts as damage, even text after the cookie or a missing last
    // newline.
    for (auto &c : cases) {
        trailer_info info;
        EXPECT_EQ(check_trailer(c.data, info), c.expected) << c.what;
        // A damaged trailer must come with some explanation; the wording is left open here.
        if (c.expected == TRAILER_DAMAGED) {
            EXPECT_STRNE(info.problem, "") << c.what;
        }
    }
}

TEST(Embedded, DecompressesOnceAndDeliversInPieces)
{
    // The text comes to about 35 thousand bytes, far more than the 1000 byte buffer below, so it
    // can only arrive through many calls of zread.
    std::string text;
    for (int i = 0; i < 2000; i++)
        text += "print \"line " + std::to_string(i) + "\"\n";
    // One byte more than zlib can need, kept free for the blank that is added after compressing.
    std::vector<unsigned char> packed(compressBound(text.size()) + 1);
    // On the way in n is the room compress may use, on the way out the number of bytes it wrote.
    // Leaving out the last byte makes sure that packed[n] is still inside the vector.
    uLongf n = packed.size() - 1;
    ASSERT_EQ(compress(packed.data(), &n, reinterpret_cast<const Bytef *>(text.data()), text.size()),
              Z_OK);
    packed[n] = ' '; // the packer's final blank, counted in the size
    set_embedded_program(reinterpret_cast<const char *>(packed.data()), n + 1, text.size());

    // Setting the program is not enough: as long as is_bound is false, embedded_program must deny
    // having one.
    is_bound = false;
    const char *t;
    size_t len;
    EXPECT_FALSE(embedded_program(&t, &len));
    is_bound = true;

    std::string got;
    char buf[1000];
    size_t k;
    // zread returns the number of bytes it put into the buffer, and 0 marks the end of the
    // program. The pieces are joined by their counted length, since the buffer is not treated as a
    // terminated string.
    while ((k = zread(buf, 1, sizeof buf, nullptr)) > 0) {
        EXPECT_LE(k, sizeof buf);
        got.append(buf, k);
    }
    EXPECT_EQ(got, text);
    // Reaching the end sets isparsed, and a further read must go on returning 0 instead of
    // starting over.
    EXPECT_TRUE(isparsed);
    EXPECT_EQ(zread(buf, 1, sizeof buf, nullptr), 0u);
    // Reading in pieces does not use the text up; afterwards it can still be had as a whole.
    ASSERT_TRUE(embedded_program(&t, &len));
    EXPECT_EQ(std::string(t, len), text);
    // is_bound is global, so it is put back for the tests that run later in the same process.
    is_bound = false;
}

TEST(Embedded, AWrongLengthIsReportedAndNothingDelivered)
{
    // The text has 8 bytes. A stated length of 4 leaves zlib too little room, which gives the
    // buffer error. With 100 the decompression succeeds but yields 8 bytes, so the lengths
    // disagree. Half of the compressed stream ends too early, which zlib reports as a data error.
    std::string text = "print 1\n";
    std::vector<unsigned char> packed(64);
    uLongf n = packed.size();
    ASSERT_EQ(compress(packed.data(), &n, reinterpret_cast<const Bytef *>(text.data()), text.size()),
              Z_OK);
    struct {
        const char *what;
        size_t compressed, length;
        const char *message;
    } cases[] = {
        {"length too small", n, 4, "---Error: could not decompress the embedded program (buffer error)\n"},
        {"length too large", n, 100, "---Error: could not decompress the embedded program (wrong length)\n"},
        {"stream cut short", n / 2, text.size(),
         "---Error: could not decompress the embedded program (data error)\n"},
    };
    for (auto &c : cases) {
        // Each case hands over a new program, and the error expected below shows that nothing from
        // the previous case, or from an earlier test, is used in its place.
        set_embedded_program(reinterpret_cast<const char *>(packed.data()), c.compressed, c.length);
        is_bound = true;
        char buf[200];
        testing::internal::CaptureStderr();
        // The caller sees a failure as an immediate end of input; only the message on stderr tells
        // it apart from an empty program.
        EXPECT_EQ(zread(buf, 1, sizeof buf, nullptr), 0u) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.what;
    }
    is_bound = false;
}

// ---------------------------------------------------------------------------

namespace {

// Sets the interpreter's globals as after parsing a program with two libraries;
// the fixture owns every text and record it hands out.
struct bind_setup {
    scratch s;
    std::string prog, lib1, lib2;
    std::vector<std::unique_ptr<libfile>> records;
    // The strings are held through pointers because the vector moves its elements when it grows. A
    // short string keeps its characters inside the object itself, so moving it would leave the
    // interpreter's globals pointing at dead memory.
    std::vector<std::unique_ptr<std::string>> texts;

    bind_setup()
    {
        prog = s.path("prog.kob");
        lib1 = s.path("util.kob");
        lib2 = s.path("more.kob");
        spit(prog, "import util\nimport more\nprint hello$()\n");
        spit(lib1, "export sub hello$()\n  return \"hi\"\nend sub\n");
        // The length is given as 13, and the bytes 0xff and 0x01 show that a library is copied as
        // it is and not treated as printable text.
        spit(lib2, std::string("rem bytes \xff\x01\n", 13));
        // The running test program plays the interpreter, so binding copies a real executable.
        interpreter_path = keep("/proc/self/exe");
        main_file_name = keep(prog);
        interactive = false;
        is_bound = false;
        explicit_commands = nullptr;
        libfile_chain_length = 0;
        // The program itself takes the first place in the chain and the libraries follow in the
        // order of import. ExecuteTextIsBoundAsTheProgram relies on this when it cuts the chain
        // down to one entry.
        add_lib(prog, "main");
        add_lib(lib1, "util");
        add_lib(lib2, "more");
    }
    // Returns a writable, terminated text that lives as long as the fixture, as the globals take
    // plain char pointers.
    char *keep(const std::string &text)
    {
        texts.push_back(std::make_unique<std::string>(text));
        return texts.back()->data();
    }
    // Only records the library and does not create or check its file, so tests can list one that
    // is missing or is a directory.
    void add_lib(const std::string &path, const char *name)
    {
        records.push_back(std::make_unique<libfile>());
        libfile *l = records.back().get();
        l->path = keep(path);
        l->short_name = keep(name);
        libfile_chain[libfile_chain_length++] = l;
    }
    // This body runs before the members are destroyed, so the globals let go of the records and
    // texts first. The scratch directory is the first member and hence the last to go.
    ~bind_setup()
    {
        libfile_chain_length = 0;
        interpreter_path = main_file_name = explicit_commands = nullptr;
    }
};

// Runs the binder with stderr captured, so that messages can be compared exactly. The string is
// replaced on each call, and is empty if the binder said nothing.
bool bind_quietly(const std::string &path, std::string &messages)
{
    testing::internal::CaptureStderr();
    bool ok = mybind(path.c_str());
    messages = testing::internal::GetCapturedStderr();
    return ok;
}

} // namespace

TEST(Bind, WritesTheLayoutByteForByte)
{
    bind_setup b;
    std::string out = b.s.path("bound");
    std::string messages;
    ASSERT_TRUE(bind_quietly(out, messages)) << messages;
    EXPECT_EQ(messages, "");

    // The last imported library comes first, so that its importers follow it.
    std::string payload = "\nimport more\n" + slurp(b.lib2) + "\nimport util\n" + slurp(b.lib1) +
                          "\nimport main\n" + "\nimport __END_OF_IMPORT\n" + slurp(b.prog);
    // Between the interpreter and the text, the files the text was read from.
    std::string entries = "main " + std::to_string(b.prog.size()) + " " + b.prog + "\n" +
                          "util " + std::to_string(b.lib1.size()) + " " + b.lib1 + "\n" +
                          "more " + std::to_string(b.lib2.size()) + " " + b.lib2 + "\n";
    // The footer is always 30 bytes here: 12 for the word and its blank, 8 digits for the size of
    // the entries, a blank, 8 hex digits and a newline. The checksum is taken over the text and
    // not over the entries, which ties the list to this one program.
    char footer[40];
    std::snprintf(footer, sizeof footer, "kob-sources %08zu %08lx\n", entries.size(),
                  crc32(0, reinterpret_cast<const Bytef *>(payload.data()),
                        static_cast<uInt>(payload.size())));
    std::string expected =
        slurp("/proc/self/exe") + entries + footer + trailer(payload, payload.size());
    std::string got = slurp(out);
    ASSERT_EQ(got.size(), expected.size());
    // Compared as a plain truth value, because EXPECT_EQ would print both executables in full on a
    // mismatch.
    EXPECT_TRUE(got == expected);

    struct stat st;
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
    EXPECT_EQ(b.s.entries().size(), 4u); // no temporary file left beside it

    // The reader must agree with the writer: the offsets found in the finished file have to cut
    // out exactly the text that was put in.
    trailer_info info;
    ASSERT_EQ(check_trailer(got, info), TRAILER_VALID);
    EXPECT_EQ(got.substr(static_cast<size_t>(info.payload_start),
                         static_cast<size_t>(info.payload_length)),
              payload);
}

TEST(Bind, RefusesToOverwriteTheProgramTheInterpreterOrALibrary)
{
    bind_setup b;
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    // Some targets below are relative names, so the test works from inside the scratch directory.
    // It goes back at the end, before the fixture removes that directory.
    ASSERT_EQ(chdir(b.s.dir.c_str()), 0);
    ASSERT_EQ(symlink("prog.kob", "link.kob"), 0);
    std::string exe_link = b.s.path("kob");
    char real[4096];
    // readlink does not terminate what it writes, hence the byte held back for the NUL.
    ssize_t n = readlink("/proc/self/exe", real, sizeof real - 1);
    ASSERT_GT(n, 0);
    real[n] = '\0';
    ASSERT_EQ(symlink(real, exe_link.c_str()), 0);
    std::string before = slurp(b.prog);

    // The same file is reached by its full path, by a relative path and through links, so
    // comparing names alone would not be enough. Each message quotes the target as the caller gave
    // it, followed by the protected file under the name the interpreter knows it by.
    struct {
        std::string target;
        std::string message;
    } cases[] = {
        {b.prog, "will not overwrite '" + b.prog + "' with '" + b.prog + "'"},
        {"./prog.kob", "will not overwrite './prog.kob' with '" + b.prog + "'"},
        {"link.kob", "will not overwrite 'link.kob' with '" + b.prog + "'"},
        {"/proc/self/exe", "will not overwrite '/proc/self/exe' with '/proc/self/exe'"},
        {real, std::string("will not overwrite '") + real + "' with '/proc/self/exe'"},
        {"kob", "will not overwrite 'kob' with '/proc/self/exe'"},
        {"./util.kob", "will not overwrite './util.kob' with '" + b.lib1 + "'"},
    };
    for (auto &c : cases) {
        std::string messages;
        EXPECT_FALSE(bind_quietly(c.target, messages)) << c.target;
        EXPECT_EQ(messages, "---Error: " + c.message + "\n");
    }
    EXPECT_EQ(slurp(b.prog), before);
    ASSERT_EQ(chdir(cwd), 0);
}

TEST(Bind, AFailedBindLeavesNoFileAndKeepsAnOldOne)
{
    bind_setup b;
    // The fourth chain entry has no file behind it, so the bind has to give up on a library while
    // the program and the other two are readable.
    b.add_lib(b.s.path("gone.kob"), "gone");
    std::string out = b.s.path("bound");
    std::string messages;
    EXPECT_FALSE(bind_quietly(out, messages));
    EXPECT_EQ(messages, "---Error: could not open '" + b.s.path("gone.kob") +
                            "' for reading: No such file or directory\n");
    // Just the three source files: neither a target nor a temporary file may remain.
    EXPECT_EQ(b.s.entries().size(), 3u);

    // With a target already in place, the same failure must leave its contents alone, so the old
    // file cannot be emptied before all the input has been read.
    spit(out, "old contents");
    EXPECT_FALSE(bind_quietly(out, messages));
    EXPECT_EQ(slurp(out), "old contents");
    EXPECT_EQ(b.s.entries().size(), 4u);
}

TEST(Bind, OtherRefusals)
{
    bind_setup b;
    std::string messages;

    interactive = true;
    EXPECT_FALSE(bind_quietly(b.s.path("x"), messages));
    EXPECT_EQ(messages, "---Error: cannot bind a program when called interactive\n");
    interactive = false;

    // The chain still holds the existing program under its old path, so the error about
    // missing.kob shows that the program's text is looked up through main_file_name.
    main_file_name = b.keep(b.s.path("missing.kob"));
    EXPECT_FALSE(bind_quietly(b.s.path("x"), messages));
    EXPECT_EQ(messages, "---Error: could not open '" + b.s.path("missing.kob") +
                            "' for reading: No such file or directory\n");

    main_file_name = b.keep(b.prog);
    EXPECT_FALSE(bind_quietly(b.s.path("no/such/dir/x"), messages));
    EXPECT_EQ(messages, "---Error: could not open '" + b.s.path("no/such/dir/x") +
                            "' for writing: No such file or directory\n");
    // An existing directory cannot serve as the target either, and the message says so instead of
    // naming the input.
    EXPECT_FALSE(bind_quietly(b.s.dir, messages));
    EXPECT_EQ(messages, "---Error: could not open '" + b.s.dir + "' for writing: Is a directory\n");
}

namespace {

// The descriptor opened for the listing is itself counted. As this happens on every call, two
// results can be compared, but a single one is one higher than the number open outside.
int open_descriptors()
{
    int n = 0;
    DIR *d = opendir("/proc/self/fd");
    while (dirent *e = readdir(d))
        if (e->d_name[0] != '.')
            n++;
    closedir(d);
    return n;
}

} // namespace

TEST(Bind, EveryWayOutClosesWhatItOpenedAndLeavesNoTemporaryFile)
{
    // Each case changes a fresh fixture through prepare and then binds once. The lambdas capture
    // nothing, which lets them convert to the plain function pointer in the table.
    struct {
        const char *what;
        void (*prepare)(bind_setup &);
        std::string target;
        bool succeeds;
    } cases[] = {
        {"a bound file", [](bind_setup &) {}, "bound", true},
        {"a library gone", [](bind_setup &b) { b.add_lib(b.s.path("gone.kob"), "gone"); }, "bound",
         false},
        {"the program gone", [](bind_setup &b) { main_file_name = b.keep(b.s.path("gone.kob")); },
         "bound", false},
        {"no such directory", [](bind_setup &) {}, "no/such/dir/bound", false},
        {"a directory as target", [](bind_setup &b) { mkdir(b.s.path("dir").c_str(), 0700); },
         "dir", false},
        {"a library that is a directory",
         [](bind_setup &b) {
             // On Linux a directory can be opened for reading and fails only when it is read, so
             // this error may show up at a later step than a missing file does.
             mkdir(b.s.path("lib.d").c_str(), 0700);
             b.add_lib(b.s.path("lib.d"), "lib");
         },
         "bound", false},
    };
    for (auto &c : cases) {
        bind_setup b;
        c.prepare(b);
        // Both counts are taken after prepare, so files and directories made by the case itself
        // are not blamed on the binder.
        std::vector<std::string> before = b.s.entries();
        int descriptors = open_descriptors();
        std::string messages;
        EXPECT_EQ(bind_quietly(b.s.path(c.target), messages), c.succeeds) << c.what << messages;
        EXPECT_EQ(open_descriptors(), descriptors) << c.what;
        std::vector<std::string> after = b.s.entries();
        EXPECT_EQ(after.size(), before.size() + (c.succeeds ? 1 : 0)) << c.what;
        // The count alone could be fooled by a temporary file standing where the bound one should
        // be, so names starting with a dot are ruled out as well.
        for (const std::string &name : after)
            EXPECT_NE(name[0], '.') << c.what << ": " << name;
    }
}

TEST(Bind, ALinkedTargetIsReplacedThroughTheLink)
{
    bind_setup b;
    std::string real = b.s.path("real");
    spit(real, "old");
    ASSERT_EQ(symlink(real.c_str(), b.s.path("alias").c_str()), 0);
    std::string messages;
    ASSERT_TRUE(bind_quietly(b.s.path("alias"), messages)) << messages;
    struct stat st;
    // lstat looks at the link itself, where stat would follow it and could not tell whether the
    // link had been replaced by a regular file.
    ASSERT_EQ(lstat(b.s.path("alias").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    trailer_info info;
    // The new contents must have arrived in the file the link points to, which held "old" before.
    EXPECT_EQ(check_trailer(slurp(real), info), TRAILER_VALID);
}

namespace {

// A bound file as the binder writes it: executable, list of files, text, trailer.
std::string bound_file(const std::string &list, const std::string &text)
{
    // The list of files starts right after the 3000 filler bytes, which is the offset the test
    // below expects in start.
    return std::string(3000, 'x') + list + trailer(text, text.size());
}

// Reads the trailer first, because the list ends where the text begins and its checksum is
// compared with the text. A result of false can also mean a bad trailer, so the cases that use
// this keep the trailer intact.
bool check_sources(const std::string &data, source_list &list)
{
    scratch s;
    spit(s.path("f"), data);
    std::FILE *f = std::fopen(s.path("f").c_str(), "rb");
    trailer_info info;
    bool ok = false;
    if (read_trailer(f, info) == TRAILER_VALID) {
        std::string text = data.substr(static_cast<size_t>(info.payload_start),
                                       static_cast<size_t>(info.payload_length));
        ok = read_source_list(f, info, text.data(), list);
    }
    std::fclose(f);
    return ok;
}

} // namespace

TEST(Sources, TheListBeforeTheTextNamesItsFiles)
{
    const std::string text = "\nimport util\nx\n\nimport main\n\nimport __END_OF_IMPORT\ny\n";
    const unsigned long crc =
        crc32(0, reinterpret_cast<const Bytef *>(text.data()), static_cast<uInt>(text.size()));
    // One path holds a blank and the other a newline. Both are 11 bytes long, and the length in
    // front of each path is what lets a reader take them whole.
    std::vector<source_file> files = {{"main", "my prog.kob"}, {"util", "lib/a\nb.kob"}};
    std::string list = source_list_text(files, crc);
    // Each entry takes 20 bytes, for example 4 for "main", 4 for " 11 ", 11 for the path and 1 for
    // the newline, so the footer states 00000040.
    EXPECT_EQ(list, "main 11 my prog.kob\nutil 11 lib/a\nb.kob\n" +
                        std::string("kob-sources 00000040 ") + [&] {
                            char hex[9];
                            std::snprintf(hex, sizeof hex, "%08lx", crc);
                            return std::string(hex);
                        }() + "\n");

    source_list got;
    ASSERT_TRUE(check_sources(bound_file(list, text), got));
    EXPECT_EQ(got.start, 3000);
    ASSERT_EQ(got.files.size(), 2u);
    EXPECT_EQ(got.files[0].short_name, "main");
    EXPECT_EQ(got.files[0].path, "my prog.kob");
    EXPECT_EQ(got.files[1].short_name, "util");
    EXPECT_EQ(got.files[1].path, "lib/a\nb.kob");

    // Lists that do not belong to the text, or are not lists of ours, are not read.
    auto listed = [&](const std::string &entries) {
        char footer[40];
        std::snprintf(footer, sizeof footer, "kob-sources %08zu %08lx\n", entries.size(), crc);
        return entries + footer;
    };
    // The footer is the last 30 bytes of the list. The size field occupies offsets 12 to 19, so
    // substr(20) keeps the blank and the checksum, and substr(21) the checksum alone.
    std::string footer = list.substr(list.size() - 30);
    // Each case breaks one rule. For "main 1 ab" the path is "a" and a "b" stands where the
    // newline is due; cutting 5 bytes off the list leaves 35 where the footer still says 40.
    struct {
        const char *what;
        std::string data;
    } cases[] = {
        {"no list (an older binder)", std::string(3000, 'x') + trailer(text, text.size())},
        {"the list of another text", bound_file(source_list_text(files, crc ^ 1), text)},
        {"a list cut short", bound_file(list.substr(5), text)},
        {"a count beyond the file", std::string(10, 'x') + "kob-sources 99999999 " +
                                        footer.substr(21) + trailer(text, text.size())},
        {"a path longer than given", bound_file(listed("main 99 a\n"), text)},
        {"a length that is not a number", bound_file(listed("main x1 a\n"), text)},
        {"no newline after the path", bound_file(listed("main 1 ab\n"), text)},
        {"no entry for the program", bound_file(source_list_text({{"util", "u.kob"}}, crc), text)},
        {"an empty name", bound_file(source_list_text({{"", "p.kob"}}, crc), text)},
        {"a bad footer", bound_file(list.substr(0, list.size() - 30) + "kob-sources 0000004x" +
                                        footer.substr(20), text)},
    };
    for (auto &c : cases) {
        source_list l;
        EXPECT_FALSE(check_sources(c.data, l)) << c.what;
    }
}

TEST(Bind, ExecuteTextIsBoundAsTheProgram)
{
    bind_setup b;
    // Leaves only the program in the chain. Its name "command line" is no file, so the bind
    // succeeds only if the text comes from explicit_commands.
    libfile_chain_length = 1;
    explicit_commands = b.keep("print 42");
    main_file_name = b.keep("command line");
    std::string messages;
    ASSERT_TRUE(bind_quietly(b.s.path("bound"), messages)) << messages;
    trailer_info info;
    std::string got = slurp(b.s.path("bound"));
    ASSERT_EQ(check_trailer(got, info), TRAILER_VALID);
    // The text runs to 45 bytes: 13 for the main line, 24 for the end of the imports and 8 for
    // "print 42".
    EXPECT_EQ(got.substr(static_cast<size_t>(info.payload_start)),
              "\nimport main\n\nimport __END_OF_IMPORT\nprint 42\nend\nrem 00000045\n" + cookie_line);
}

// ---------------------------------------------------------------------------

TEST(Signature, ReadFromTheFirstFileArgument)
{
    scratch s;
    spit(s.path("a.kob"), "rem mimetype \"application/x-vnd.test-one\"\nprint 1\n");
    // The keyword starts after 1100 blanks and is not found, so only a first stretch of the file
    // is searched.
    spit(s.path("b.kob"), std::string(1100, ' ') + "MIMETYPE \"application/x-late\"\n");
    // The length must be given because of the NUL near the start; 39 also counts the NUL that
    // closes the literal. The keyword behind the first NUL is not found.
    spit(s.path("c.kob"), std::string("x\0 MIMETYPE \"application/x-after-nul\"\n", 39));
    spit(s.path("d.kob"), "MiMeTyPe = \"only one quote\n");
    std::string a = s.path("a.kob"), b = s.path("b.kob"), c = s.path("c.kob"), d = s.path("d.kob");
    std::string missing = s.path("none.kob");
    // Words starting with a dash are passed over and the first other argument decides. If that
    // file is missing, the default is used and the next argument is not tried.
    struct {
        std::vector<std::string> args;
        const char *expected;
    } cases[] = {
        {{"kob", a}, "application/x-vnd.test-one"},
        {{"kob", "-infolevel", a}, "application/x-vnd.test-one"},
        {{"kob", b}, "application/x-vnd.kob-app"},
        {{"kob", c}, "application/x-vnd.kob-app"},
        {{"kob", d}, "application/x-vnd.kob-app"},
        {{"kob", missing, a}, "application/x-vnd.kob-app"},
        {{"kob"}, "application/x-vnd.kob-app"},
    };
    for (auto &k : cases) {
        // Built like the arguments of main, with writable words and a null pointer at the end. The
        // words stay in the table, so the pointers hold during the call.
        std::vector<char *> argv;
        for (auto &w : k.args)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        EXPECT_STREQ(read_signature(static_cast<int>(k.args.size()), argv.data()), k.expected);
        // app_signature must give the result of the latest read, so a default has to replace the
        // signature found by an earlier case.
        EXPECT_STREQ(app_signature(), k.expected);
    }
}

TEST(Docu, ChainedInProgramOrderAndNotFromLibraries)
{
    init_commands();
    // The chain and its counter are global and may hold lines from elsewhere, so both start again
    // from nothing.
    docuhead = nullptr;
    docucount = 0;
    // A command of another kind comes first, to show that the chain links the documentation lines
    // only.
    create_command(NOP);
    create_docu("first line");
    // While inlib is set the line is refused with a null pointer and not counted. The empty line
    // that follows does count, which makes three in all.
    inlib = true;
    EXPECT_EQ(create_docu("from a library"), nullptr);
    inlib = false;
    create_docu("");
    create_docu("third");
    ASSERT_EQ(docucount, 3);
    std::vector<std::string> texts;
    for (command *c = docuhead; c; c = c->nextlink) {
        EXPECT_EQ(c->type, static_cast<unsigned>(DOCU));
        texts.push_back(static_cast<const char *>(c->pointer));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"first line", "", "third"}));

    print_docu = true;
    hold_docu = false;
    testing::internal::CaptureStdout();
    print_documentation();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "first line\n\nthird\n");
    print_docu = false;
}

TEST(Docu, TheArrayHoldsTheLinesFromOneOn)
{
    init_commands();
    init_symbols();
    docuhead = nullptr;
    docucount = 0;
    create_docu("alpha");
    create_docu("beta");
    create_docu_array();
    array *a = find_array("main.docu$");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->dimensions, 1);
    // Two lines need a bound of 3, because element 0 stays empty and the lines start at index 1.
    ASSERT_EQ(a->bounds[0], 3);
    EXPECT_STREQ(string_elements(a)[0], "");
    EXPECT_STREQ(string_elements(a)[1], "alpha");
    EXPECT_STREQ(string_elements(a)[2], "beta");

    // Even without documentation the array exists, with only the empty element 0. It is looked up
    // again because the pointer from before need not be valid after the second call.
    docuhead = nullptr;
    docucount = 0;
    create_docu_array();
    a = find_array("main.docu$");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->bounds[0], 1);
    EXPECT_STREQ(string_elements(a)[0], "");
}
