// Bound programs: a program carried inside an executable, and the writing of one.
#pragma once

namespace kob {

bool isbound();                 // the interpreter runs a program held in its executable
bool mybind(const char *path);  // writes the interpreter, libraries and program into path
void create_docu_array();       // fills docu$() after a parse without errors
const char *read_signature(int argc, char **argv);

} // namespace kob
