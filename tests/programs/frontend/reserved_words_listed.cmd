# The README lists the reserved words as the lexer's rules make them, and none
# of them can name a variable: each draws the second line that says so, but
# for the few that begin a statement of their own kind or a comment.
root="$DIR/../../.."
python3 "$root/scripts/reserved_words.py" --check "$root/README.md" && echo "the README lists them all"
others=()
for w in $(python3 "$root/scripts/reserved_words.py"); do
    "$KOB" -execute "$w = 1 : print \"$w ran\"" 2>err
    grep -q "^---Error: '$w' is a reserved word and cannot name a variable or subroutine$" err ||
        others+=("$w")
done
echo "without the second line: ${others[*]}"
