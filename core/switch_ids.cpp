/*
 * Stacks numbers drawn from a counter that popping leaves alone, so a later SWITCH gets a fresh
 * one.
 */
#include "core/switch_ids.h"

#include <vector>

namespace kob {

static std::vector<int> switch_ids;
static int last_switch_id = 0;

void push_switch_id() { switch_ids.push_back(++last_switch_id); }
void pop_switch_id()
{
    if (!switch_ids.empty())
        switch_ids.pop_back();
}
int current_switch_id() { return switch_ids.empty() ? 0 : switch_ids.back(); }

} // namespace kob
