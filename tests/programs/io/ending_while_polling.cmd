# What a program printed reaches its files while it polls message$, and stays
# there when a signal ends it.
. "$DIR/ending_harness.sh"
run "repeat : m$ = message$ : until (0)" "rem without on interrupt" TERM
run "repeat : m$ = message$ : until (0)" "on interrupt break" INT
exec 3>&-
