// Drawing statements that cannot fail any more, handed from the interpreter
// thread to the GUI thread without waiting for them: a program that draws
// many shapes does not wait for each. They run in the order given, before
// anything the interpreter asks for later.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kob::gui {

class KobInterface;

class DeferredCalls {
public:
    using Call = std::function<std::string(KobInterface *)>;

    // Interpreter thread. Queues call; false when the queue is full (the
    // caller then runs it while waiting). *wake is set when the GUI thread
    // must be told that calls are waiting.
    bool add(Call call, bool *wake);

    // GUI thread. Runs every call queued, in order; the first error of one
    // (which a call that cannot fail never gives), or empty.
    std::string run(KobInterface *k);

private:
    // Enough for a few frames of drawing; beyond it the interpreter waits.
    static constexpr size_t limit = 20000;
    std::mutex lock;
    std::vector<Call> calls;
    bool woken = false;
};

} // namespace kob::gui
