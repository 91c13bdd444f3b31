// THREAD GET, THREAD REMOVE and ISCOMPUTERON: the processes ("teams") and
// threads of this machine as /proc shows them. None of them needs the GUI.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "gui/ki.h"

namespace {

bool has_option(const char *option, const char *word)
{
    return option && strcasestr(option, word) != nullptr;
}

// The numbered entries of a /proc directory, in increasing order.
std::vector<long> numbered_entries(const std::string &dir)
{
    std::vector<long> ids;
    DIR *d = opendir(dir.c_str());
    if (!d)
        return ids;
    while (dirent *e = readdir(d)) {
        char *end = nullptr;
        long id = std::strtol(e->d_name, &end, 10);
        if (end != e->d_name && *end == '\0' && id > 0)
            ids.push_back(id);
    }
    closedir(d);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string file_text(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The words of a text joined by single blanks.
std::string words_of(const std::string &text)
{
    std::istringstream in(text);
    std::string word, out;
    while (in >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

// A process's command line as words; empty for kernel threads and zombies.
std::string command_line(long pid)
{
    std::string args = file_text("/proc/" + std::to_string(pid) + "/cmdline");
    std::replace(args.begin(), args.end(), '\0', ' ');
    return words_of(args);
}

// The process a thread belongs to (for a process, itself), or 0.
long process_of(long tid)
{
    std::istringstream status(file_text("/proc/" + std::to_string(tid) + "/status"));
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 5, "Tgid:") == 0)
            return std::strtol(line.c_str() + 5, nullptr, 10);
    return 0;
}

// The kernel keeps the first 15 bytes of a thread's name.
constexpr size_t thread_name_length = 15;

// A thread of this program by its name: threads of other programs are never
// found, so that two Kob programs (the IDE and the one it runs) each find
// their own interpreter thread.
long find_thread(const std::string &name)
{
    if (name.empty())
        return -1;
    const std::string wanted = name.substr(0, thread_name_length);
    const std::string tasks = "/proc/" + std::to_string(getpid()) + "/task";
    for (long tid : numbered_entries(tasks)) {
        std::string comm = file_text(tasks + "/" + std::to_string(tid) + "/comm");
        if (!comm.empty() && comm.back() == '\n')
            comm.pop_back();
        if (comm == wanted)
            return tid;
    }
    return -1;
}

// The first process whose whole command line, word for word, is the name.
long find_process(const std::string &name)
{
    const std::string wanted = words_of(name);
    if (wanted.empty())
        return -1;
    for (long pid : numbered_entries("/proc"))
        if (command_line(pid) == wanted)
            return pid;
    return -1;
}

} // namespace

double ki_threadget(const char *option, const char *name, ki_app *)
{
    if (has_option(option, "threadid"))
        return static_cast<double>(find_thread(name ? name : ""));
    if (has_option(option, "teamid"))
        return static_cast<double>(find_process(name ? name : ""));
    ki_ErrorGen("Unknown Option");
}

double ki_threadkill(const char *option, double id, ki_app *)
{
    const bool thread = has_option(option, "threadid");
    if (!thread && !has_option(option, "teamid"))
        ki_ErrorGen("Unknown Option");
    // Only real processes and threads above 1 are signalled: kill() takes -1
    // for every process it may reach, 0 for the caller's own group, and 1 is
    // the system's first process.
    if (!(id > 1) || id > INT_MAX)
        return 0;
    const long target = static_cast<long>(std::trunc(id));
    const long process = process_of(target);
    if (process <= 1)
        return 0;
    // A thread ends only with its whole process. One of this program's own
    // would end the program at once, losing the output it has not written
    // yet: those are refused.
    if (thread && process == getpid())
        return 0;
    if (thread)
        return syscall(SYS_tgkill, process, target, SIGKILL) == 0 ? 1 : 0;
    if (process != target)
        return 0; // a thread's id names no team
    return kill(static_cast<pid_t>(target), SIGKILL) == 0 ? 1 : 0;
}

double ki_iscomputeron(ki_app *) { return 1; }
