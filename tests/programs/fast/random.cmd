# Random number programs run fast (compiled and as steps) and traced give the same output and status.
python3 "$DIR/random_programs.py" "$KOB" 150 1
