# What a program printed reaches its files while it computes in a loop that
# never leaves its fused run, and stays there when a signal ends it.
. "$DIR/ending_harness.sh"
run "while (1) : x = x + 1 : wend" "rem without on interrupt" TERM
run "while (1) : x = x + 1 : wend" "on interrupt break" INT
exec 3>&-
