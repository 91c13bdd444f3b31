# What a program printed reaches its files while it waits or reads the
# keyboard, and stays there when a signal ends it: TERM without ON INTERRUPT,
# or an interrupt under ON INTERRUPT BREAK (a fatal error).
. "$DIR/ending_harness.sh"
for how in "wait 100" "input a$"; do
    run "$how" "rem without on interrupt" TERM
    run "$how" "on interrupt break" INT
done
exec 3>&-
