// What the QtTests of the GUI layer share.
#pragma once

#include <cstdlib>
#include <string>

#include "gui/ki.h"

// The messages the program would read with message$ now (the operation's
// copy is handed back to free()).
inline std::string take_messages(const ki_table *ops)
{
    char *text = nullptr;
    ops->getmessages(&text);
    std::string s = text ? text : "";
    std::free(text);
    return s;
}
