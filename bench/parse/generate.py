#!/usr/bin/env python3
"""Writes a Kob program of N lines (default 100,000) that uses most statement
forms; its first statement ends it, so running it measures the parse alone."""
import sys

lines = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
out = ["end"]
blocks = [
    ["x = {i} * 2 + 3 ^ 2 - (4 / 5)", "a$ = \"text {i}\" + str$(x)",
     "if x > {i} and a$ <> \"\" then", "  print x, a$", "elsif x = 0 then", "  print \"zero\";",
     "else", "  x = -x", "endif"],
    ["for i{i} = 1 to 10 step 2", "  y = y + sin(i{i}) * cos(i{i})", "next i{i}"],
    ["while (y < {i})", "  y = y + 1", "wend"],
    ["sub s{i}(p, q$, r())", "  local t", "  t = p + len(q$)", "  return t", "end sub"],
    ["switch x", "case 1: print \"one\"", "case {i}: print \"n\"", "default:", "  print \"d\"",
     "end switch"],
    ["dim arr{i}(10, 10)", "arr{i}(1, 2) = mid$(\"hello\", 2, 3) = \"ell\"", "label l{i}",
     "rem a comment line", "// another comment"],
]
i = 0
while len(out) < lines:
    block = blocks[i % len(blocks)]
    if len(out) + len(block) > lines:
        block = ["y = y + 1"] * (lines - len(out))
    out.extend(text.format(i=i) for text in block)
    i += 1
sys.stdout.write("\n".join(out) + "\n")
