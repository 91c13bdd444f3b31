// The scripting channel's receiving side, on the interpreter's side of the
// GUI: it needs no display, so a console program can receive what others
// send it, and a program can send to itself before it has opened a window.
#pragma once

#include <string>

namespace kob::scripting {

// Starts listening on this program's socket, once; later calls do nothing.
// MESSAGE SEND, message$ and the start of the GUI call it.
void start_receiving();

// The "_Scripting:TEXT|" entries received since the last call, in order.
std::string take_received();

} // namespace kob::scripting
