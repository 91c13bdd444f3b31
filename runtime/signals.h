// Signals, and the writing out of printed output that neither they nor any
// other ending may lose. The run loop polls signal_arrived (core/command.h);
// whoever sets it, check_signal() acts on it on the interpreter thread.
#pragma once

#include <atomic>

namespace kob {

// Something printed still sits in a stdio buffer: a plain file's, or standard
// output's when that is a file. The writers mark it; flush_buffers clears it.
extern std::atomic<bool> output_pending;

// Writes out those buffers (the streams module sets it). Unlike flush_output
// it leaves pipes and terminals alone, so it never waits for a slow reader:
// their output went out at the end of each statement.
extern void (*flush_buffers)();

// Marks output pending and arms a short deadline, after which the run loop is
// asked to flush: a reader of the file sees the output within 50 ms.
void mark_output_pending();
inline void note_buffered_output()
{
    if (!output_pending.load(std::memory_order_relaxed))
        mark_output_pending();
}

// Before the interpreter waits (for input, for the GUI thread) it writes out
// what it printed: a waiting program holds nothing back.
inline void flush_pending_output()
{
    if (output_pending.load(std::memory_order_relaxed))
        flush_buffers();
}

// On the interpreter thread, before the program runs: the signals whose
// default action ends the process (HUP, INT, QUIT, TERM) first write out what
// was printed. Signals that whoever started us ignores stay ignored.
void install_signal_reactions();

// For another thread that is about to end the process at once (the display is
// gone): the interpreter writes out what it printed and stops. Waits for that,
// a second at most.
void save_output_and_stop_interpreter();

} // namespace kob
