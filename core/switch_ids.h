// Identifiers of the SWITCH statements being compiled, innermost on top.
#pragma once

namespace kob {

void push_switch_id();
void pop_switch_id();
int current_switch_id(); // 0 outside any SWITCH

} // namespace kob
