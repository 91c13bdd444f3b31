# Random number programs run fast and traced give the same output and status.
python3 "$DIR/random_programs.py" "$KOB" 150 1
