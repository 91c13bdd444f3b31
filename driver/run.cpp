// The run loop and the commands it owns: END, EXIT, ERROR and EXCEPTION.
#include <csignal>
#include <cstring>
#include <initializer_list>

#include "app.h"

#include "command.h"
#include "diag.h"
#include "driver.h"
#include "runtime/stack.h"

namespace kob {

static void not_implemented(command *cmd)
{
    unsigned t = cmd->type;
    errorf(ERR, "Command %s (%d, right before '%s') not implemented", diag_name(t),
           static_cast<int>(t), diag_name(t + 1));
}

static handler_fn handlers[command_type_count];
// Commands whose handlers leave `current` where the next step must start.
static bool keeps_current[command_type_count];

void set_handler(unsigned type, handler_fn fn)
{
    if (type < command_type_count)
        handlers[type] = fn;
}

static void do_nothing(command *) {}

static void end_command(command *) { endreason = END_END; }

static void exit_command(command *)
{
    exitcode = to_int(pop(STK_NUMBER)->value);
    endreason = END_EXIT;
}

static void error_command(command *cmd)
{
    // Name the line of the statement that called the subroutine, if any.
    for (stack_entry *e = stackhead->down; e; e = e->down) {
        if (e->kind == STK_SUB_RETURN && e->pointer) {
            auto *call = static_cast<command *>(e->pointer);
            cmd->line = call->line;
            cmd->lib = call->lib;
            break;
        }
    }
    stack_entry *s = pop(STK_STRING);
    error(ERR, s->pointer ? static_cast<char *>(s->pointer) : "");
}

volatile int signal_arrived = 0;
static const int interrupt_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGTERM};

static void signal_handler(int sig)
{
    std::signal(sig, SIG_DFL);
    if (program_state == STATE_FINISHED) {
        request_quit(1);
        return;
    }
    if (sig != SIGTERM)
        signal_arrived = sig;
}

void check_signal()
{
    int sig = signal_arrived;
    if (!sig)
        return;
    signal_arrived = 0;
    switch (sig) {
    case SIGINT: error(FATAL, "keyboard interrupt, cannot proceed."); break;
    case SIGHUP: error(FATAL, "received signal HANGUP, cannot proceed."); break;
    case SIGQUIT: error(FATAL, "received signal QUIT, cannot proceed."); break;
    case SIGABRT: error(FATAL, "received signal ABORT, cannot proceed."); break;
    }
}

static void exception_command(command *cmd)
{
    for (int sig : interrupt_signals) {
        if (cmd->args) {
            // No SA_RESTART: a blocking read returns, so that the run can stop.
            struct sigaction sa;
            std::memset(&sa, 0, sizeof sa);
            sa.sa_handler = signal_handler;
            sigemptyset(&sa.sa_mask);
            sigaction(sig, &sa, nullptr);
        } else {
            std::signal(sig, SIG_IGN);
        }
    }
}

static void install_core_handlers()
{
    for (auto &h : handlers)
        h = not_implemented;
    // Markers the loop just steps over.
    for (unsigned t : {LABEL, cSUBLINK, NOP, USER_FUNCTION, END_FUNCTION, DOCU, DATA, BREAK_HERE,
                       CONTINUE_HERE, CONTINUE_CORRECTION, BREAK_MARK})
        handlers[t] = do_nothing;
    handlers[END] = end_command;
    handlers[EXIT] = exit_command;
    handlers[ERROR] = error_command;
    handlers[EXCEPTION] = exception_command;
    for (unsigned t : {SKIPPER, FUNCTION_OR_ARRAY, STRINGFUNCTION_OR_ARRAY, END, EXIT})
        keeps_current[t] = true;
}

void register_all_handlers()
{
    install_core_handlers();
    register_stack_handlers();
    register_symbol_handlers();
    register_array_handlers();
    register_operator_handlers();
    register_jump_handlers();
    register_loop_handlers();
    register_data_handlers();
    register_builtin_handlers();
    register_string_handlers();
    register_system_handlers();
    register_compile_handlers();
    register_io_handlers();
    register_bind_handlers();
    register_gui_handlers();
}

#ifdef KOB_FUZZ
// Only in the fuzz build: the run stops quietly after this many commands (0: no
// limit), so that a fuzzed program with an endless loop ends.
long long fuzz_command_budget = 0;
#endif

void run_it()
{
    int open_selections = 0, signal_delay = 0;
    current = cmdroot;
    if (print_docu) {
        print_documentation();
        return;
    }
#ifdef KOB_FUZZ
    long long steps = 0;
#endif
    while (current != cmdhead && endreason == END_NONE) {
#ifdef KOB_FUZZ
        if (fuzz_command_budget > 0 && ++steps > fuzz_command_budget)
            break;
#endif
        command *cmd = current;
        if (infolevel >= DEBUG)
            std_diag("executing", cmd->type, cmd->name);
        unsigned t = cmd->type;
        if (t < 1 || t > 266) {
            not_implemented(cmd);
            break;
        }
        handlers[t](cmd);
        // An interrupt lets the PRINT or INPUT statement in progress (between
        // cPUSHSTREAM and cPOPSTREAM) finish, so that files keep whole lines;
        // it waits no longer than a few thousand commands for that.
        if (t == cPUSHSTREAM)
            open_selections++;
        else if (t == cPOPSTREAM && open_selections > 0)
            open_selections--;
        if (signal_arrived && (open_selections == 0 || ++signal_delay > 5000)) {
            signal_delay = 0;
            check_signal();
        }
        if (!keeps_current[t])
            current = current->next;
    }
    program_state = STATE_FINISHED;
    if (errorlevel == FATAL)
        error_with_line(FATAL, "Program terminated due to FATAL error", -1);
    else if (errorlevel == ERR)
        error_with_line(ERR, "Program stopped due to an error", -1);
    else if (errorlevel == WARNING)
        error_with_line(WARNING, "Program ended with a warning", -1);
    else if (errorlevel >= NOTE)
        error_with_line(NOTE, "Program ended normally.", -1);
}

} // namespace kob
