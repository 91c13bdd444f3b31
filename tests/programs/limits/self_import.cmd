# A library that imports itself, and two libraries that import each other.
cat >selfish.kob <<'P'
import selfish
export sub hello()
  print "hello"
end sub
P
cat >ping.kob <<'P'
import pong
export sub ping()
  print "ping"
end sub
P
cat >pong.kob <<'P'
import ping
export sub pong()
  print "pong"
end sub
P
printf 'import selfish\nhello()\n' >main1.kob
printf 'import ping\nping()\n' >main2.kob
for p in main1 main2 selfish; do
    "$KOB" $p.kob >out 2>&1
    echo "== $p: status $?"
    cat out
done
