# Files named by the old system's fixed places are opened in their Linux places.
export HOME="$PWD/home" XDG_CONFIG_HOME="$PWD/config" XDG_DATA_HOME="$PWD/data"
mkdir -p home config data
cat >case.kob <<'PROGRAM'
open #1, "/boot/home/config/settings/app.conf", "w" : print #1 "settings" : close #1
open #1, "/boot/home/config/lib/app.dat", "w" : print #1 "data" : close #1
open #1, "/boot/home/notes.txt", "w" : print #1 "home" : close #1
open #1, "/boot/home/notes.txt", "r" : line input #1 a$ : close #1
print a$
PROGRAM
"$KOB" case.kob
cat config/app.conf data/app.dat home/notes.txt
