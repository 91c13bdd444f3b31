#!/usr/bin/env python3
"""Writes random programs (loops, conditions, arrays, SWITCH, AND/OR, GOSUB,
SUBs with LOCAL and STATIC, recursion, string variables and concatenation
(onto themselves, in loops, with chr$, left$, right$ and mid$ assignments),
short results of chr$, left$, right$ and mid$ compared, cut again and kept,
constants assigned to string variables, PRINT statements to a file (read back
at the end),
arrays passed to SUBs, a SUB compiled at run time) and runs each three times:
as it is, where the fast loop compiles its hot stretches (into machine code,
where the JIT is built) and SUB calls get frames; the same with KOB_JIT=0,
where the compiled stretches run as steps; and with -i debug, where every
command runs one by one with its trace (on standard error). Standard output
and exit status must be the same. Some programs switch the trace on inside a
recursion: from there on the fast runs' trace must be the traced run's.

usage: random_programs.py KOB COUNT [SEED [JOBS]]
(JOBS programs at a time, default 1; each in a directory of its own)"""
import concurrent.futures
import os
import random
import re
import subprocess
import sys
import tempfile

VARIABLES = ["a", "b", "c", "d"]


class Writer:
    def __init__(self, rng):
        self.rng = rng
        self.lines = []
        self.loop_depth = 0
        self.calls = True
        self.compiled = False
        # Whether rec() switches the trace on, and at which depth.
        self.trace_depth = rng.randint(0, 3) if rng.random() < 0.15 else None

    def number(self):
        r = self.rng.random()
        if r < 0.6:
            return str(self.rng.randint(0, 9))
        if r < 0.8:
            return str(self.rng.choice([0.5, 1.25, 2.5, 100, 7]))
        return "-" + str(self.rng.randint(1, 5))

    def index(self, size):
        v = self.rng.choice(VARIABLES + ['i', 'j'])
        if self.rng.random() < 0.8:
            v = f"abs({v})"  # mostly in range, so that most programs run to the end
        return f"mod({v} * {self.rng.randint(1, 3)}, {size})"

    def expr(self, depth=0):
        r = self.rng.random()
        if depth >= 3 or r < 0.25:
            return self.rng.choice([self.number(), self.rng.choice(VARIABLES), "i", "j"])
        if r < 0.35:
            return f"x({self.index(9)})"
        if r < 0.4:
            return f"y({self.index(4)}, {self.index(4)})"
        if r < 0.45:
            return f"mod({self.expr(depth + 1)}, {self.rng.choice(['3', '7', '-4', '2.5', 'a', '-1', '1e300'])})"
        if r < 0.5 and self.calls:
            return self.call()
        if r < 0.55:
            return f"-({self.expr(depth + 1)})"
        op = self.rng.choice(["+", "-", "*", "/", "+", "-", "*"])
        return f"({self.expr(depth + 1)} {op} {self.expr(depth + 1)})"

    def call(self):
        r = self.rng.random()
        if r < 0.4:
            return f"twice({self.expr(3)})"
        if r < 0.5:
            return f"rec({self.rng.randint(-1, 4)}, {self.text(2)})"
        if r < 0.6:
            return f"deep({self.rng.randint(-1, 5)}, {self.expr(3)})"
        if r < 0.7 and self.compiled:
            return f"late({self.expr(3)})"
        if r < 0.75:
            return f"pure({self.rng.randint(-1, 6)}, {self.expr(3)})"
        if r < 0.8:
            # Fewer arguments than parameters: defaults and numparams.
            return self.rng.choice(["twice()", "rec()", f"rec({self.rng.randint(0, 3)})"])
        return f"len(shout$({self.text(2)}, {self.expr(3)}))"

    def text(self, depth=0):
        r = self.rng.random()
        if depth >= 2 or r < 0.35:
            return self.rng.choice(["w$", "v$", '"ab"', '""', '"xyz"'])
        if r < 0.45:
            return f"chr$(65 + mod(abs({self.expr(2)}), 26))"
        if r < 0.5:
            # The byte 0 (an empty text), high bytes, and codes out of range.
            code = self.rng.choice(["0", "200", "255.5", "mod(abs(a) * 40, 300)", "-1"])
            return f"chr$({code})"
        if r < 0.55:
            side = self.rng.choice(["left$", "right$"])
            return f"{side}({self.text(depth + 1)}, {self.rng.randint(-1, 9)})"
        if r < 0.6:
            return f"left$({self.text(depth + 1)}, {self.rng.randint(0, 4)})"
        if r < 0.65:
            return f"mid$({self.text(depth + 1)}, 2, 3)"
        if r < 0.7:
            # Pieces of up to nine bytes, and the rest of a text.
            if self.rng.random() < 0.3:
                return f"mid$({self.text(depth + 1)}, {self.rng.randint(-1, 5)})"
            return f"mid$({self.text(depth + 1)}, {self.rng.randint(0, 4)}, {self.rng.randint(0, 9)})"
        if r < 0.73:
            return f"str$({self.expr(2)})"
        if r < 0.75:
            return f"shout$({self.text(depth + 1)}, {self.expr(3)})"
        if r < 0.8:
            return f"join$({self.text(depth + 1)}, {self.text(depth + 1)})"
        return f"{self.text(depth + 1)} + {self.text(depth + 1)}"

    def print_to_file(self):
        items = [self.rng.choice([self.expr(2), self.text(1), "i", "a", "w$", '""'])
                 for _ in range(self.rng.randint(0, 4))]
        return f"print #1 {', '.join(items)}{self.rng.choice(['', ';', ';', ','])}"

    def constant(self):
        return self.rng.choice(['""', '"ab"', '"a constant longer than the text"'])

    def condition(self, depth=0):
        r = self.rng.random()
        if depth < 2 and r < 0.3:
            word = self.rng.choice(["and", "or"])
            return f"({self.condition(depth + 1)} {word} {self.condition(depth + 1)})"
        if depth < 2 and r < 0.35:
            return f"not ({self.condition(depth + 1)})"
        op = self.rng.choice(["=", "<>", "<", "<=", ">", ">="])
        if r > 0.85:
            return f"{self.text(1)} {op} {self.text(1)}"
        return f"{self.expr(2)} {op} {self.expr(2)}"

    def emit(self, text, indent):
        self.lines.append("  " * indent + text)

    def block(self, indent, count):
        for _ in range(count):
            self.statement(indent)

    def statement(self, indent):
        r = self.rng.random()
        nested = indent < 3
        if r < 0.3 or not nested:
            self.emit(f"{self.rng.choice(VARIABLES)} = {self.expr()}", indent)
        elif r < 0.4:
            self.emit(f"x({self.index(9)}) = {self.expr()}", indent)
        elif r < 0.45:
            self.emit(f"y({self.index(4)}, {self.index(4)}) = {self.expr()}", indent)
        elif r < 0.5:
            self.emit(f"print {self.expr()}, {self.rng.choice(VARIABLES)}", indent)
        elif r < 0.55:
            self.emit(self.print_to_file(), indent)
        elif r < 0.65:
            self.emit(f"if {self.condition()} then", indent)
            self.block(indent + 1, 2)
            if self.rng.random() < 0.5:
                self.emit("else", indent)
                self.block(indent + 1, 2)
            self.emit("endif", indent)
        elif r < 0.75 and self.loop_depth < 2:
            var = "ij"[self.loop_depth]
            start, end = self.rng.randint(-2, 3), self.rng.randint(-2, 6)
            # Limits as constants, variables or expressions.
            if self.rng.random() < 0.3:
                self.emit(f"lim{var} = {end}", indent)
                end = f"lim{var}"
            elif self.rng.random() < 0.2:
                end = f"mod(c, {self.rng.randint(2, 6)})"
            step = self.rng.choice(["", "", " step 2", " step -1", " step 0.5"])
            self.emit(f"for {var} = {start} to {end}{step}", indent)
            self.loop_depth += 1
            self.block(indent + 1, 3)
            self.loop_depth -= 1
            self.emit(f"next {var}", indent)
        elif r < 0.82:
            guard = f"k{len(self.lines)}"
            self.emit(f"{guard} = 0", indent)
            self.emit(f"while ({guard} < 4 and {self.condition(1)})", indent)
            self.emit(f"{guard} = {guard} + 1", indent + 1)
            self.block(indent + 1, 2)
            self.emit("wend", indent)
        elif r < 0.9:
            self.emit(f"switch mod({self.expr(2)}, 4)", indent)
            for case in self.rng.sample(range(4), self.rng.randint(1, 3)):
                self.emit(f"case {case}", indent)
                self.block(indent + 1, 1)
                if self.rng.random() < 0.7:
                    self.emit("break", indent + 1)
            if self.rng.random() < 0.5:
                self.emit("default", indent)
                self.block(indent + 1, 1)
            self.emit("end switch", indent)
        elif r < 0.92:
            self.emit("gosub bump", indent)
        elif r < 0.94:
            # Concatenation onto a string variable, kept short; in a loop,
            # onto itself, or a piece of the text changed in place.
            var = self.rng.choice(["w$", "v$"])
            shape = self.rng.random()
            if shape < 0.4:
                self.emit(f"{var} = {var} + {self.text(1)}", indent)
            elif shape < 0.6:
                self.emit(f"for m = 1 to {self.rng.randint(0, 5)} : {var} = {var} + "
                          f"{self.rng.choice(['chr$(65 + mod(m * 3, 26))', 'str$(m)', self.text(1)])}"
                          " : next m", indent)
            elif shape < 0.7:
                self.emit(f"{var} = {var} + {var}", indent)
            elif shape < 0.85:
                self.emit(f"{var} = {var} + {self.rng.choice(['left$', 'right$'])}({var}, "
                          f"{self.rng.randint(0, 3)}) + chr$({self.rng.choice(['0', '66', '122'])})",
                          indent)
            else:
                self.emit(f"mid$({var}, {self.rng.randint(1, 4)}, {self.rng.randint(0, 3)})"
                          f" = {self.text(1)}", indent)
            self.emit(f"if len({var}) > 40 {var} = right$({var}, 10)", indent)
        elif r < 0.96:
            self.emit(self.rng.choice([
                f"print w$, v$, {self.call()}",
                f"print {self.text()}, len({self.text()}), instr({self.text()}, {self.text(1)})",
                f"{self.rng.choice(['w$', 'v$'])} = left$({self.text()}, 30)",
                f"{self.rng.choice(['w$', 'v$'])} = {self.constant()}",
                f"{self.rng.choice(['w$', 'v$'])} = {self.rng.choice(['chr$', 'str$'])}({self.expr(2)})",
                f"print val({self.text(1)} + {self.text(1)}), ({self.text(1)} + \"x\") = {self.text(1)}",
                self.print_to_file(),
                f"fill(x(), {self.expr(2)})",
                "fill(x())",
                f"shout$({self.text(1)}, {self.expr(2)})",
                f"rec({self.rng.randint(0, 3)}, {self.text(1)})"]), indent)
        elif r < 0.97 and indent == 0 and not self.compiled:
            # A SUB made at run time, called from here on.
            self.emit('compile "sub late(p)\n local q\n q = p * 3 + a\n return q\nend sub"',
                      indent)
            self.compiled = True
        else:
            guard = f"k{len(self.lines)}"
            self.emit(f"{guard} = 0", indent)
            self.emit(f"repeat : {self.rng.choice(VARIABLES)} = {self.expr()} : "
                      f"{guard} = {guard} + 1 : until ({self.condition(1)} or {guard} > 3)", indent)

    def trace_switch(self):
        """In a recursive SUB: the trace switched on once, at the chosen depth."""
        if self.trace_depth is not None:
            self.emit(f'if n = {self.trace_depth} and traced = 0 then', 1)
            self.emit('traced = 1 : poke "infolevel", "debug"', 2)
            self.emit("endif", 1)

    def program(self):
        self.emit("dim x(8), y(3, 3)", 0)
        self.emit('open #1, "printed.txt", "w"', 0)
        self.emit('w$ = "w" : v$ = ""', 0)
        for v in VARIABLES:
            self.emit(f"{v} = {self.number()}", 0)
        self.block(0, 12)
        self.emit("print a, b, c, d, x(1), x(8), y(2, 3), w$, v$", 0)
        # What was printed to the file, read back.
        self.emit('close #1 : open #1, "printed.txt", "r"', 0)
        self.emit("while (not eof(1)) : line input #1 l$ : print l$ : wend", 0)
        self.emit("close #1", 0)
        self.emit("end", 0)
        # A GOSUB routine: a number stretch between the jump there and back.
        self.calls = False
        self.emit("label bump", 0)
        self.emit(f"{self.rng.choice(VARIABLES)} = {self.expr(1)}", 1)
        self.emit("return", 1)
        # Its body runs with the caches cleared at entry and exit.
        self.emit("sub twice(p)", 0)
        self.emit("local q", 1)
        self.emit(f"q = p * 2 + {self.expr(2)} + numparams", 1)
        self.emit(f"if q > {self.number()} q = q - x(mod(p, 9))", 1)
        self.emit("return q - mod(p, 3)", 1)
        self.emit("end sub", 0)
        # A recursion with string parameters, LOCAL and STATIC.
        self.emit("sub rec(n, s$)", 0)
        self.emit("local k, t$", 1)
        self.emit("static calls", 1)
        self.emit("calls = calls + 1", 1)
        self.emit(f"k = n * 2 + mod(calls, 5) + {self.expr(2)}", 1)
        self.emit("t$ = s$ + chr$(65 + mod(abs(n), 26))", 1)
        self.trace_switch()
        if self.rng.random() < 0.1:
            self.emit("local k", 1)  # a LOCAL met twice: the error, alike in both runs
        self.emit("if n <= 0 return len(t$) + k", 1)
        self.emit(f"a = a + rec(n - 1, t$) - {self.expr(2)}", 1)
        self.emit("return k + len(t$) + numparams", 1)
        self.emit("end sub", 0)
        # Parameters read again after the recursive call has returned.
        self.emit("sub deep(n, m)", 0)
        self.trace_switch()
        self.emit(f"if n <= 0 return m * 2 + {self.expr(2)}", 1)
        self.emit("local r", 1)
        self.emit("r = deep(n - 1, m + n)", 1)
        self.emit(f"return r + n * {self.rng.randint(1, 4)} - m", 1)
        self.emit("end sub", 0)
        # Numbers only and no LOCAL: calls and returns made in machine code,
        # the parameters read again after each recursive call.
        self.emit("sub pure(n, m)", 0)
        self.trace_switch()
        self.emit(f"if n <= 0 return m + {self.expr(2)}", 1)
        self.emit(f"return pure(n - 1, m * 2 - n) + pure(n - 2, m) * {self.rng.randint(1, 3)}"
                  " - n + numparams", 1)
        self.emit("end sub", 0)
        # Arrays by reference.
        self.emit("sub fill(z(), p)", 0)
        self.emit("z(mod(abs(p), 3)) = z(mod(abs(p) + 1, 3)) + p + numparams", 1)
        self.emit("end sub", 0)
        self.emit("sub shout$(s$, p)", 0)
        self.emit("local u$, z", 1)
        self.emit('u$ = s$ + "!"', 1)
        self.emit(f"if p > {self.number()} u$ = u$ + s$", 1)
        piece = self.rng.choice(["chr$(65 + z)", "left$(s$, z)", "str$(z)", "u$"])
        self.emit(f"for z = 1 to {self.rng.randint(0, 3)} : u$ = u$ + {piece} : next z", 1)
        self.emit("return left$(u$, 12)", 1)
        self.emit("end sub", 0)
        # Two parameters of one kind, told apart by their order.
        self.emit("sub join$(a$, b$)", 0)
        self.emit('return left$(a$, 3) + "-" + right$(b$, 2)', 1)
        self.emit("end sub", 0)
        return "\n".join(self.lines) + "\n"


def run(kob, args, path, jit=True):
    env = dict(os.environ)
    if not jit:
        env["KOB_JIT"] = "0"
    p = subprocess.run([kob] + args + [path], stdin=subprocess.DEVNULL, capture_output=True,
                       timeout=120, cwd=os.path.dirname(path), env=env)
    return p.stdout, p.returncode, p.stderr


POSITION = re.compile(rb"^---(\w+) in [^\n]*?, line \d+: ", re.M)


def trace_from_switch(stderr):
    """The trace lines from the switch to debug on, without the positions
    (a position is shown only where it changes)."""
    # The closing count of messages counts those before the switch too, and
    # the times vary.
    lines = [line for line in POSITION.sub(rb"---\1: ", stderr).split(b"\n")
             if b" debug(s), " not in line and b"compilation time" not in line]
    for i, line in enumerate(lines):
        if b"switching infolevel to 'd'" in line:
            return lines[i:]
    return []


def check(kob, seed, n, work):
    """None when the runs of program n agree, else what differs."""
    text = Writer(random.Random(seed * 100003 + n)).program()
    # A directory of its own, for the files the program writes.
    where = os.path.join(work, str(n))
    os.mkdir(where)
    path = os.path.join(where, f"random{n}.kob")
    with open(path, "w") as f:
        f.write(text)
    fast = run(kob, [], path)
    steps = run(kob, [], path, jit=False)
    traced = run(kob, ["-i", "debug"], path)
    same = fast[:2] == traced[:2] and steps[:2] == traced[:2]
    if same and b"switching infolevel" in traced[2]:
        expected = trace_from_switch(traced[2])
        same = trace_from_switch(fast[2]) == expected and trace_from_switch(steps[2]) == expected
        if not same:
            return f"program {n}: the traces from the switch on differ:\n{text}"
    if same:
        return None
    return (f"program {n} differs (fast {fast[1]}, steps {steps[1]}, traced {traced[1]}):\n"
            f"{text}\nfast output: {fast[0].decode('latin-1')}\n"
            f"steps output: {steps[0].decode('latin-1')}\n"
            f"traced output: {traced[0].decode('latin-1')}")


def main():
    kob, count = sys.argv[1], int(sys.argv[2])
    if os.sep in kob:  # the programs run in directories of their own
        kob = os.path.abspath(kob)
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    jobs = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    with tempfile.TemporaryDirectory() as work:
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            for failure in pool.map(lambda n: check(kob, seed, n, work), range(count)):
                if failure:
                    print(failure)
                    pool.shutdown(cancel_futures=True)
                    return 1
    print(f"{count} programs: the fast and the traced runs agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
