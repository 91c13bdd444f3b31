#!/usr/bin/env python3
"""The reserved words of Kob, read from the lexer's rules.

Every word that a rule of the scanner's initial state matches standing alone
is reserved: a keyword, a number constant written as a word (pi), the start
of a comment (rem), of a documentation line (doc) or of an import can never
be a name. A rule whose token is a name (numparams) reserves nothing, nor do
the words of a rule that needs more than one (end sub).

    scripts/reserved_words.py              the words, wrapped and indented for the README
    scripts/reserved_words.py --check FILE fails unless FILE lists exactly them
"""
import pathlib
import re
import sys
import textwrap

ROOT = pathlib.Path(__file__).resolve().parent.parent
BEGIN = "<!-- reserved words: scripts/reserved_words.py writes this list -->"
END = "<!-- end of reserved words -->"
WORD = re.compile(r"[a-z_][a-z0-9_]*\$?")


def rules(lexer):
    """The (pattern, action) of each rule in the initial state."""
    text = lexer.read_text().split("\n%%\n")[1]
    found = []
    for line in text.splitlines():
        if line[:1].isspace():
            if found:  # the action goes on
                found[-1][1] += line
            continue
        if not line or line.startswith(("<", "/*")):
            found.append(["", ""])  # not a rule of the initial state
            continue
        # The pattern ends at the first blank outside quotes and brackets.
        i, quoted, bracket = 0, False, False
        while i < len(line) and (quoted or bracket or not line[i].isspace()):
            c = line[i]
            if c == "\\":
                i += 1
            elif c == '"' and not bracket:
                quoted = not quoted
            elif c == "[" and not quoted:
                bracket = True
            elif c == "]" and not quoted:
                bracket = False
            i += 1
        found.append([line[:i], line[i:]])
    return found


def words_of(pattern):
    """The words a pattern matches standing alone: a word, quoted or not, or
    a group of them, perhaps followed by an optional part."""
    pattern = re.sub(r"\((?:[^()]|\([^()]*\))*\)\?$", "", pattern)
    m = re.fullmatch(r'"([^"]*)"|([a-z_]+)|\(([a-z_|]+)\)', pattern)
    if not m:
        return []
    words = (m.group(1) or m.group(2) or m.group(3)).split("|")
    return [w for w in words if WORD.fullmatch(w)]


def reserved_words(lexer=ROOT / "frontend" / "lexer.l"):
    words = set()
    for pattern, action in rules(lexer):
        if "tSYMBOL" in action or "tSTRSYM" in action:
            continue
        words.update(words_of(pattern))
    return sorted(words)


def listing():
    return textwrap.indent(textwrap.fill(" ".join(reserved_words()), width=72), "    ")


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        text = pathlib.Path(argv[2]).read_text()
        if BEGIN not in text or END not in text:
            sys.exit(f"{argv[2]}: no list of reserved words between its markers")
        listed = text.split(BEGIN)[1].split(END)[0].split()
        wanted = reserved_words()
        if listed != wanted:
            missing = sorted(set(wanted) - set(listed))
            extra = sorted(set(listed) - set(wanted))
            sys.exit(f"{argv[2]}: the reserved words differ from the lexer's "
                     f"(missing: {' '.join(missing) or '-'}; not reserved: {' '.join(extra) or '-'}; "
                     "rewrite the list with scripts/reserved_words.py)")
        return
    if len(argv) != 1:
        sys.exit(__doc__)
    print(listing())


if __name__ == "__main__":
    main(sys.argv)
