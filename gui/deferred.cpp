/*
 * Calls gather in a vector under a lock until run swaps the whole batch out; the woken flag limits
 * wake requests to one a batch.
 */
#include "gui/deferred.h"

namespace kob::gui {

bool DeferredCalls::add(Call call, bool *wake)
{
    std::lock_guard<std::mutex> g(lock);
    if (calls.size() >= limit)
        return false;
    calls.push_back(std::move(call));
    *wake = !woken;
    woken = true;
    return true;
}

std::string DeferredCalls::run(KobInterface *k)
{
    std::vector<Call> now;
    {
        std::lock_guard<std::mutex> g(lock);
        // Taking the batch out lets the calls run with the lock free, so add never waits for
        // drawing.
        now.swap(calls);
        woken = false;
    }
    std::string first;
    for (Call &c : now) {
        if (!k)
            break;
        std::string e = c(k);
        if (first.empty())
            first = std::move(e);
    }
    return first;
}

} // namespace kob::gui
