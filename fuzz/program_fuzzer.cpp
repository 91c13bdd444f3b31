// Fuzz target for whole programs: the input is a program file. Built three
// times: with KOB_FUZZ_CHECK_ONLY the interpreter only reads it (-check, the
// lexer and the grammar on arbitrary bytes); without, it also runs it under a
// budget of commands; with KOB_FUZZ_COMPARE_JIT it runs it twice, with the
// hot stretches compiled into machine code and with KOB_JIT=0 (as steps), and
// a difference in standard output, standard error or exit status is a finding.
//
// The interpreter keeps its state in globals and ends the process (exit, or
// _exit when the scanner gives up) or its thread, so every input runs in a
// forked child, as "kob [-check] in.kob" would. The child hands its coverage
// counters back to the fuzzer through shared memory however it ends, so the
// fuzzer sees which code the input reached. A child that dies of a signal,
// trips a sanitizer or hangs is a finding; one that uses too much memory is
// stopped and is not (the interpreter's limits are tested apart).
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/command.h"
#include "driver/app.h"

namespace kob {
extern long long fuzz_command_budget;
}

// The inline 8-bit coverage counters of the whole executable: the instrumented
// code registers them with the fuzzer at start-up through this call, which the
// link wraps (-Wl,--wrap) so that the harness learns where they are.
static uint8_t *counters_start = nullptr, *counters_stop = nullptr;
extern "C" {
void __real___sanitizer_cov_8bit_counters_init(uint8_t *start, uint8_t *stop);
void __wrap___sanitizer_cov_8bit_counters_init(uint8_t *start, uint8_t *stop)
{
    if (!counters_start) {
        counters_start = start;
        counters_stop = stop;
    }
    __real___sanitizer_cov_8bit_counters_init(start, stop);
}
void __sanitizer_set_death_callback(void (*callback)(void));
const char *__asan_default_options();
[[noreturn]] void __real__exit(int code);
[[noreturn]] void __wrap__exit(int code);
}

namespace {

constexpr long long command_budget = 20000;
constexpr int time_limit_seconds = 20;
constexpr long memory_limit_kb = 1536L * 1024;

struct shared_block {
    volatile int crashed;
    uint8_t counters[1];
};

shared_block *shared = nullptr;
size_t counter_count = 0;
std::string scratch;
bool in_child = false;

void hand_back_counters()
{
    if (in_child && counter_count)
        std::memcpy(shared->counters, counters_start, counter_count);
}

// A child that calls exit ends here, before libFuzzer's exit handler (which
// would report "fuzz target exited") and the harness's own (which removes the
// scratch directory) can run.
void child_exits()
{
    hand_back_counters();
    __real__exit(kob::exitcode & 0xff);
}

void on_death()
{
    shared->crashed = 1;
    hand_back_counters();
}

void setup()
{
    counter_count = counters_start ? static_cast<size_t>(counters_stop - counters_start) : 0;
    void *p = mmap(nullptr, sizeof(shared_block) + counter_count, PROT_READ | PROT_WRITE,
                   MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        std::perror("mmap");
        std::abort();
    }
    shared = static_cast<shared_block *>(p);
    char dir[] = "/tmp/kob-fuzz-XXXXXX";
    if (!mkdtemp(dir)) {
        std::perror("mkdtemp");
        std::abort();
    }
    scratch = dir;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    });
}

long resident_kb(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/statm", static_cast<int>(pid));
    FILE *f = std::fopen(path, "r");
    if (!f)
        return 0;
    long size = 0, resident = 0;
    if (std::fscanf(f, "%ld %ld", &size, &resident) != 2)
        resident = 0;
    std::fclose(f);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

[[noreturn]] void run_child(bool as_steps)
{
    in_child = true;
    __sanitizer_set_death_callback(on_death);
    std::atexit(child_exits);
    if (chdir(scratch.c_str()) != 0)
        _exit(0);
    // Files the program writes stay in the scratch directory; without the
    // right to change the root, relative names still do.
    if (chroot(".") == 0 && chdir("/") != 0)
        _exit(0);
    int null_fd = open("/dev/null", O_RDWR);
    if (null_fd < 0)
        null_fd = open(".", O_RDONLY);
    dup2(null_fd, 0);
#ifdef KOB_FUZZ_COMPARE_JIT
    int out_fd = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out_fd >= 0 ? out_fd : null_fd, 1);
    if (as_steps)
        setenv("KOB_JIT", "0", 1);
#else
    (void)as_steps;
    dup2(null_fd, 1);
#endif
    int err_fd = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err_fd >= 0 ? err_fd : null_fd, 2);
    setenv("KOB_GUI_LIBRARY", "/nonexistent/libkobgui.so", 1);
    kob::fuzz_command_budget = command_budget;
#ifdef KOB_FUZZ_CHECK_ONLY
    char *argv[] = {const_cast<char *>("kob"), const_cast<char *>("-check"),
                    const_cast<char *>("in.kob"), nullptr};
#else
    char *argv[] = {const_cast<char *>("kob"), const_cast<char *>("in.kob"), nullptr};
#endif
    int code = 0;
    if (kob::start_interpreter(sizeof argv / sizeof argv[0] - 1, argv))
        code = kob::run_main_loop();
    _exit(code);
}

// Shows what the child wrote to standard error; the sanitizer's report is in it.
void show_child_stderr()
{
    std::string path = scratch + "/stderr.txt";
    if (FILE *f = std::fopen(path.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            std::fwrite(buf, 1, n, stderr);
        std::fclose(f);
    }
}

} // namespace

// Every _exit of the program (the link wraps it) hands the counters back first.
extern "C" void __wrap__exit(int code)
{
    hand_back_counters();
    __real__exit(code);
}

extern "C" const char *__asan_default_options()
{
    // Oversized requests fail (and the interpreter reports them) instead of
    // ending the child; leaks are not looked for, the child ends with _exit.
    return "allocator_may_return_null=1:max_allocation_size_mb=1024:detect_leaks=0";
}

namespace {

// How one run of the child ended.
struct child_end {
    int status = 0;
    bool stopped = false; // for its memory: says nothing of the interpreter
    std::string out, err;
};

#ifdef KOB_FUZZ_COMPARE_JIT
std::string read_file(const std::string &path);
#endif

// Runs in.kob in a child; a crash, a sanitizer's report or a hang aborts.
child_end run_once(bool as_steps)
{
    child_end end;
    shared->crashed = 0;
    std::memset(shared->counters, 0, counter_count);

    pid_t pid = fork();
    if (pid < 0) {
        end.stopped = true;
        return end;
    }
    if (pid == 0)
        run_child(as_steps);

    int status = 0;
    bool hung = false;
    timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (long wait_us = 20;; wait_us = wait_us < 1000 ? wait_us * 2 : wait_us) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR))
            break;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - start.tv_sec > time_limit_seconds) {
            hung = true;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        if (resident_kb(pid) > memory_limit_kb) {
            // Memory is a limit of the machine, not a fault of the interpreter.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            end.stopped = true;
            return end;
        }
        usleep(static_cast<useconds_t>(wait_us));
    }
    for (size_t i = 0; i < counter_count; i++) {
        if (unsigned c = shared->counters[i]) {
            c += counters_start[i];
            counters_start[i] = static_cast<uint8_t>(c > 255 ? 255 : c);
        }
    }

    if (hung || shared->crashed || WIFSIGNALED(status)) {
        show_child_stderr();
        std::fprintf(stderr, "==kob-fuzz== the child %s\n",
                     hung ? "hung"
                          : shared->crashed ? "tripped a sanitizer"
                                            : strsignal(WTERMSIG(status)));
        std::abort();
    }
    end.status = status;
#ifdef KOB_FUZZ_COMPARE_JIT
    end.out = read_file(scratch + "/stdout.txt");
    end.err = read_file(scratch + "/stderr.txt");
#endif
    return end;
}

#ifdef KOB_FUZZ_COMPARE_JIT
std::string read_file(const std::string &path)
{
    std::string text;
    if (FILE *f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// Programs whose output may change from one run to the next (random
// numbers, the clock, the machine, time limits, threads) are not compared.
bool may_differ_between_runs(const uint8_t *data, size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char *word : {"ran", "time", "date", "peek", "system", "wait", "sleep", "pause",
                             "thread", "inkey", "mouse", "getscreen", "open", "kill"})
        if (text.find(word) != std::string::npos)
            return true;
    return false;
}

// The scratch directory as the first run found it: only the program.
void clear_scratch()
{
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(scratch, ignored))
        if (entry.path().filename() != "in.kob")
            std::filesystem::remove_all(entry.path(), ignored);
}
#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!shared)
        setup();
    std::string file = scratch + "/in.kob";
    FILE *f = std::fopen(file.c_str(), "wb");
    if (!f)
        return 0;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
#ifdef KOB_FUZZ_COMPARE_JIT
    if (may_differ_between_runs(data, size))
        return 0;
    clear_scratch();
    child_end compiled = run_once(false);
    clear_scratch();
    child_end steps = run_once(true);
    if (compiled.stopped || steps.stopped)
        return 0;
    if (compiled.status != steps.status || compiled.out != steps.out || compiled.err != steps.err) {
        std::fprintf(stderr,
                     "==kob-fuzz== compiled and as steps the program differs\n"
                     "compiled: status %d\n%s\n%s\nas steps: status %d\n%s\n%s\n",
                     compiled.status, compiled.out.c_str(), compiled.err.c_str(), steps.status,
                     steps.out.c_str(), steps.err.c_str());
        std::abort();
    }
#else
    run_once(false);
#endif
    return 0;
}
