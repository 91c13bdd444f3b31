# What a program prints to a pipe (standard output here) or to a FIFO it
# opened reaches the reader at once, not when the program ends or waits: each
# first line comes in while the program still computes (until the clock has
# moved on three times), well before its last line.
mkfifo fifo
cat >case.kob <<'PROGRAM'
open #1, "fifo", "w"
print "pipe line" : print #1 "fifo line"
for i = 1 to 3 : t$ = time$ : repeat : until (time$ <> t$) : next i
print "pipe end" : print #1 "fifo end"
PROGRAM
cat >reader.py <<'PY'
import os, select, sys, time
# Open for reading and writing, so that the program's OPEN does not wait and
# the FIFO shows no end before the program opened it.
streams = {sys.stdin.fileno(): "pipe", os.open("fifo", os.O_RDWR | os.O_NONBLOCK): "fifo"}
text = {fd: "" for fd in streams}
came = {}
deadline = time.monotonic() + 30
while len(came) < 4 and time.monotonic() < deadline:
    for fd in select.select(list(streams), [], [], 1)[0]:
        chunk = os.read(fd, 4096).decode()
        if not chunk:
            del streams[fd]
            continue
        text[fd] += chunk
        for line in text[fd].split("\n")[:-1]: # whole lines only
            came.setdefault(line, time.monotonic())
for name in ("pipe", "fifo"):
    line, end = came.get(name + " line"), came.get(name + " end")
    if line is None or end is None:
        print(name + ": lines missing")
    else:
        print(name + ":", "the line came at once" if end - line >= 1.5 else "the line was held back")
PY
"$KOB" case.kob | python3 reader.py
