// Frames: the scope of a SUB call built in one step. The first call of a SUB
// makes its template (numparams and the parameters, with their names, in the
// order the prologue creates them); a call whose arguments are exactly the
// parameters then gets its symbols from the template's frames instead of
// making them by name, and the body's variable commands that name them find
// them by their place. The scope, the caches and every trace-visible effect
// are those of the prologue's commands: a frame is only a faster way to the
// same symbols.
#pragma once

#include <vector>

#include "core/command.h"
#include "core/diag.h"
#include "core/stack.h"
#include "runtime/symbols.h"

namespace kob {

struct frame;

struct frame_template {
    command *head = nullptr;  // the CLEARREFS heading the body's reference chain
    command *after = nullptr; // the command after the prologue
    struct parameter {
        int kind;        // STK_NUMBER or STK_STRING
        command *store;  // its POPDBLSYM or POPSTRSYM
    };
    std::vector<parameter> parameters;
    std::vector<const char *> names; // numparams, then the parameters
    std::vector<int> types;
    bool has_strings = false;
    frame *free = nullptr;
};

// The symbols of one invocation that the template makes: numparams first,
// then the parameters in order, linked as the head of the scope's list.
struct frame {
    frame_template *shape = nullptr;
    command *head = nullptr; // the template's, at hand for the variable commands
    frame *next_free = nullptr;
    symlist scope; // the invocation's list, which the frame's symbols head
    std::vector<symbol> symbols;
};

// At the PUSHSYMLIST opening a SUB (not traced): when the SUB has a template
// and the arguments on the stack are exactly its parameters, does what the
// prologue's commands (PUSHSYMLIST up to the POP of the argument mark) do and
// returns the command after them; otherwise null, having changed nothing.
command *enter_frame(command *cmd);

// A QCALL (not traced, no signal waiting) into a SUB with a template whose
// arguments are exactly its parameters: the call and the prologue in one
// step, returning the command after the prologue; otherwise null, having
// changed nothing.
command *call_into_frame(command *call);

// A fused run's call of `call` with `count` number arguments in registers
// above the mark in register `mark`: the callee's template, when it has a
// frame for them and the commands' pushes would make no slot; else null.
frame_template *call_template(command *call, int mark, int count);
// That call made, the arguments taken from `args`: the return entry pushed,
// the frame made as the prologue makes it. The command to go on with.
command *call_with_numbers(command *call, frame_template *t, const double *args);
// A fused run's return of `value` at CLEARREFS `clear` (the SUB's common
// return shape), `ret` the return entry on top of the stack: what the
// commands do from the value's push on. The command to go on with.
command *return_number(command *clear, stack_entry *ret, double value);

// The template of the SUB whose PUSHSYMLIST is `open`, if it was made.
const frame_template *template_of(const command *open);

// A frame goes back to its template when its scope is removed.
inline void give_back_frame(frame *f)
{
    f->symbols.back().next = nullptr;
    f->next_free = f->shape->free;
    f->shape->free = f;
}

// POPSYMLIST, not traced, of a scope that holds only a frame's symbols: they
// keep their names, so only texts are released. False, doing nothing, for
// any other scope.
[[gnu::always_inline]] inline bool pop_frame_scope()
{
    symlist *scope = symhead;
    frame *f = scope->made_from;
    if (!f || f->symbols.back().next)
        return false;
    if (f->shape->has_strings)
        for (symbol &s : f->symbols)
            if (s.type == SYM_STRING) {
                my_free(s.pointer);
                s.pointer = nullptr;
            }
    symhead = scope->prev;
    symhead->next = nullptr;
    give_back_frame(f);
    return true;
}

// The symbol a variable command of a SUB body names, when it is one of the
// current scope's frame symbols (what the lookup would find there, which it
// reports when tracing); else null. The fast loop and the fused runs, which
// never trace, find it without asking.
inline symbol *frame_symbol_untraced(const command *cmd)
{
    if (!cmd->frame_slot)
        return nullptr;
    frame *f = symhead->made_from;
    if (!f || f->head != cmd->refhead)
        return nullptr;
    return &f->symbols[static_cast<std::size_t>(cmd->frame_slot - 1)];
}
inline symbol *frame_symbol(const command *cmd)
{
    return debugging() ? nullptr : frame_symbol_untraced(cmd);
}

} // namespace kob
