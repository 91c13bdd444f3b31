// Frames for SUB calls (see frames.h).
#include "runtime/frames.h"

#include <cstring>
#include <memory>

#include "core/stack.h"

namespace kob {

namespace {

// What a PUSHSYMLIST's `pointer` holds once its SUB was looked at and has no
// template: a parameter that is an array, or a prologue of another shape.
frame_template no_frame_template;

// Templates live as long as the program, with the frames they keep for the
// next calls: never taken apart, not even at exit.
auto &all_templates = *new std::vector<std::unique_ptr<frame_template>>;

// The symbol type a variable command reads or stores, or -1 for any other.
int variable_type(unsigned type)
{
    switch (type) {
    case PUSHDBLSYM:
    case POPDBLSYM: return SYM_NUMBER;
    case PUSHSTRSYM:
    case POPSTRSYM:
    case PUSHSTRPTR: return SYM_STRING;
    default: return -1;
    }
}

// The prologue the grammar makes for a SUB whose parameters are all numbers
// and strings: PUSHSYMLIST, CLEARREFS (the head), NUMPARAM, then for each
// parameter REQUIRE, MAKELOCAL and POPDBLSYM or POPSTRSYM, then REQUIRE of
// the argument mark and POP.
frame_template *make_template(command *open)
{
    auto t = std::make_unique<frame_template>();
    command *c = open->next;
    if (c->type != CLEARREFS || c->pointer != c)
        return &no_frame_template;
    t->head = c;
    c = c->next;
    if (c->type != NUMPARAM || !c->name)
        return &no_frame_template;
    t->names.push_back(c->name);
    t->types.push_back(SYM_NUMBER);
    for (c = c->next; c->type == REQUIRE; c = c->next) {
        if (c->tag == STK_FREE) {
            if (c->next->type != POP)
                return &no_frame_template;
            t->after = c->next->next;
            break;
        }
        if (c->tag != STK_NUMBER && c->tag != STK_STRING)
            return &no_frame_template;
        int type = c->tag == STK_NUMBER ? SYM_NUMBER : SYM_STRING;
        command *local = c->next;
        command *store = local->next;
        if (local->type != MAKELOCAL || local->tag != type || !local->name ||
            store->type != (type == SYM_NUMBER ? POPDBLSYM : POPSTRSYM) || !store->name ||
            std::strcmp(store->name, local->name) != 0)
            return &no_frame_template;
        // A name given twice is the error its second MAKELOCAL reports.
        for (std::size_t j = 0; j < t->names.size(); j++)
            if (t->types[j] == type && std::strcmp(t->names[j], local->name) == 0)
                return &no_frame_template;
        t->parameters.push_back({c->tag, store});
        t->has_strings = t->has_strings || type == SYM_STRING;
        t->names.push_back(local->name);
        t->types.push_back(type);
        c = store;
    }
    if (!t->after || t->names.size() > 30000)
        return &no_frame_template;
    // Whatever the chain cached is forgotten, as the entry is about to do,
    // before its commands are given cache bits.
    clear_caches(t->head);
    unsigned bits = 0;
    auto give_cache_bit = [&bits](command *named) {
        if (bits < 64)
            named->cache_bit = static_cast<std::uint8_t>(++bits);
    };
    for (const auto &p : t->parameters)
        if (p.store->refhead == t->head)
            give_cache_bit(p.store);
    // The body's variable commands that name a frame symbol learn its place.
    for (command *b = t->after; b && b->next && b->type != END_FUNCTION; b = b->next) {
        int type = variable_type(b->type);
        if (type < 0 || !b->name || b->refhead != t->head)
            continue;
        for (std::size_t j = 0; j < t->names.size(); j++)
            if (t->types[j] == type && std::strcmp(t->names[j], b->name) == 0) {
                b->frame_slot = static_cast<std::int16_t>(j + 1);
                give_cache_bit(b);
                break;
            }
    }
    return all_templates.emplace_back(std::move(t)).get();
}

frame *new_frame(frame_template *t)
{
    auto *f = new frame;
    f->shape = t;
    f->head = t->head;
    std::size_t count = t->names.size();
    f->symbols.resize(count);
    for (std::size_t j = 0; j < count; j++) {
        symbol &s = f->symbols[j];
        s.type = t->types[j];
        s.name = my_strdup(t->names[j]);
        s.name_length = std::strlen(s.name);
        s.next = j + 1 < count ? &f->symbols[j + 1] : nullptr;
    }
    f->scope.first = &f->symbols.front();
    f->scope.made_from = f;
    return f;
}

} // namespace

// The template of the SUB whose scope PUSHSYMLIST `open` opens, made on
// first use; null when it has none.
static frame_template *template_at(command *open)
{
    auto *t = static_cast<frame_template *>(open->pointer);
    if (!t)
        open->pointer = t = make_template(open);
    return t == &no_frame_template ? nullptr : t;
}

// The argument mark, when the arguments next to it are exactly the
// parameters; else null. After the call has put them in order, the first
// is on top (`step` -1); before, the first lies right above the mark (+1).
static stack_entry *argument_mark(const frame_template *t, int step)
{
    auto count = static_cast<std::ptrdiff_t>(t->parameters.size());
    stack_entry *mark = stackhead - 1 - count;
    if (mark < stackroot || mark->kind != STK_FREE)
        return nullptr;
    stack_entry *e = step < 0 ? stackhead - 1 : mark + 1;
    for (const auto &p : t->parameters) {
        if (e->kind != p.kind)
            return nullptr;
        e += step;
    }
    return mark;
}

// The scope, made as the prologue makes it, its symbols still to be given
// their values.
[[gnu::always_inline]] static inline frame *push_frame_scope(frame_template *t)
{
    frame *f = t->free;
    if (f)
        t->free = f->next_free;
    else
        f = new_frame(t);
    // As pushsymlist, with the frame's own list, which begins with the
    // frame's symbols (the body's LOCALs come after them).
    symlist *scope = &f->scope;
    scope->last = &f->symbols.back();
    scope->next = nullptr;
    scope->prev = symhead;
    symhead->next = scope;
    symhead = scope;
    clear_caches(t->head);
    f->symbols[0].value = static_cast<double>(t->parameters.size());
    return f;
}

// The scope, made as the prologue makes it, the arguments taken into it
// (the first at `e`, the next at e + step).
[[gnu::always_inline]] static inline void open_scope(frame_template *t, stack_entry *e, int step)
{
    frame *f = push_frame_scope(t);
    symbol *s = &f->symbols[1];
    for (const auto &p : t->parameters) {
        if (p.kind == STK_NUMBER) {
            s->value = e->value;
            set_symcache(p.store, &s->value);
        } else {
            // The variable takes the argument's text over, as POPSTRSYM does.
            auto *text = static_cast<char *>(e->pointer);
            e->pointer = nullptr;
            s->pointer = text ? text : my_strdup("");
            set_symcache(p.store, &s->pointer);
        }
        e += step;
        s++;
    }
}

command *enter_frame(command *cmd)
{
    frame_template *t = template_at(cmd);
    if (!t || signal_arrived)
        return nullptr;
    stack_entry *mark = argument_mark(t, -1);
    if (!mark)
        return nullptr;
    open_scope(t, stackhead - 1, -1);
    stackhead = mark;
    return t->after;
}

command *call_into_frame(command *call)
{
    command *open = call->jump->next;
    if (open->type != PUSHSYMLIST)
        return nullptr;
    frame_template *t = template_at(open);
    // The return entry's push would make a slot: the handler's way counts it.
    if (!t || stackhead + 1 == slots_made)
        return nullptr;
    // The arguments as the caller pushed them: the call would reverse them.
    stack_entry *mark = argument_mark(t, +1);
    if (!mark)
        return nullptr;
    open_scope(t, mark + 1, +1);
    // What is left of the call once the prologue has taken the arguments and
    // the mark: the return entry on top.
    mark->kind = STK_SUB_RETURN;
    mark->pointer = call;
    stackhead = mark + 1;
    return t->after;
}

frame_template *call_template(command *call, int mark, int count)
{
    command *open = call->jump->next;
    if (open->type != PUSHSYMLIST)
        return nullptr;
    frame_template *t = template_at(open);
    if (!t || t->parameters.size() != static_cast<std::size_t>(count) ||
        stackhead + mark + count + 2 >= slots_made)
        return nullptr;
    for (const auto &p : t->parameters)
        if (p.kind != STK_NUMBER)
            return nullptr;
    return t;
}

command *call_with_numbers(command *call, frame_template *t, const double *args)
{
    // The commands would push the mark, the arguments and the return entry,
    // then move the return entry to the mark's slot and pop the rest.
    stack_entry *ret = push();
    ret->kind = STK_SUB_RETURN;
    ret->pointer = call;
    frame *f = push_frame_scope(t);
    symbol *s = &f->symbols[1];
    for (const auto &p : t->parameters) {
        s->value = *args++;
        set_symcache(p.store, &s->value);
        s++;
    }
    return t->after;
}

command *return_number(command *clear, stack_entry *ret, double value)
{
    clear_caches(chain_head(clear));
    if (!pop_frame_scope())
        popsymlist();
    // RETVAL's swap and RET_FROM_FUN's pop leave the value where the return
    // entry was, the return entry popped above it.
    auto *call = static_cast<command *>(ret->pointer);
    ret->kind = STK_NUMBER;
    ret->value = value;
    stack_entry *above = push(); // the value's slot, let go of as its push would
    above->kind = STK_SUB_RETURN;
    above->pointer = call;
    stackhead = above;
    return call->next;
}

const frame_template *template_of(const command *open)
{
    auto *t = static_cast<const frame_template *>(open->pointer);
    return t == &no_frame_template ? nullptr : t;
}


} // namespace kob
