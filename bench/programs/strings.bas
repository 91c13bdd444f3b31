10 n = 0
20 FOR i = 1 TO 100000
30 t$ = ""
40 FOR j = 0 TO 25
50 t$ = t$ + CHR$(65 + (i + j) MOD 26)
60 NEXT j
70 n = n + LEN(t$) + INSTR(t$, "XYZ")
80 IF MID$(t$, 5, 2) = "EF" THEN n = n + 1
90 NEXT i
100 OPEN "O", #1, "bench-result.txt"
110 PRINT #1, USING "##############"; n
120 CLOSE #1
130 SYSTEM
