# The demo target lives beside the interpreter in the build tree.
"$(dirname "$KOB")/kob-embed-demo" -help -infolevel debug -- two words
