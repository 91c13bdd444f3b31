# EXECUTE names subroutines of the library it stands in; the main program
# reaches a library's exported subroutines by their plain names.
cat >util.kob <<'LIB'
export sub hello$(who$)
    return "hello " + who$ + " from " + peek$("library")
end sub
sub private(n)
    return n * 10
end sub
export sub inside(n)
    return execute("private", n)
end sub
LIB
cat >prog.kob <<'PROG'
import util
print execute$("hello$", "main")
print execute("inside", 4)
print execute("private", 1)
PROG
"$KOB" prog.kob
echo "status $?"
