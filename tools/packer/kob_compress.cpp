// kob-compress: compresses a Kob program with zlib and writes the compressed
// bytes as the initialiser of the array myProg into "program.h" in the current
// directory. The array has one element more than the compressed data, a final
// blank that takes the last comma.
#include <cstdio>
#include <vector>
#include <zlib.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::printf("Use: kob-compress myfile.kob \n");
        return 1;
    }
    std::FILE *in = std::fopen(argv[1], "rb");
    if (!in) {
        std::printf("could not open '%s' for reading\n", argv[1]);
        return 1;
    }
    // Read the whole input in one pass; this also works for pipes.
    std::vector<unsigned char> source;
    unsigned char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        source.insert(source.end(), chunk, chunk + n);
    bool read_failed = std::ferror(in);
    std::fclose(in);
    if (read_failed) {
        std::printf("could not open '%s' for reading\n", argv[1]);
        return 1;
    }

    std::FILE *out = std::fopen("program.h", "wb");
    if (!out) {
        std::printf("could not open program.h for writing\n");
        return 1;
    }
    // zlib's own bound, at least the classic length + length/1000 + 12.
    uLong length = static_cast<uLong>(source.size());
    uLong room = compressBound(length);
    if (room < length + length / 1000 + 12)
        room = length + length / 1000 + 12;
    std::vector<unsigned char> packed(room);
    uLongf packed_length = room;
    if (compress(packed.data(), &packed_length, source.data(), length) != Z_OK) {
        std::printf("out of memory while compressing!\n");
        std::fclose(out);
        return 1;
    }

    std::fputs("const char myProg[] = {", out);
    for (uLongf i = 0; i < packed_length; i++)
        std::fprintf(out, "%d,", static_cast<int>(static_cast<signed char>(packed[i])));
    std::fputs("' ' };\n", out);
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fclose(out);
        std::printf("could not write program.h\n");
        return 1;
    }
    if (std::fclose(out) != 0) {
        std::printf("could not write program.h\n");
        return 1;
    }
    return 0;
}
