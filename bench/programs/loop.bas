10 s = 0
20 FOR i = 1 TO 20000000
30 s = s + (i MOD 7) * 2 - 1
40 NEXT i
50 OPEN "O", #1, "bench-result.txt"
60 PRINT #1, USING "##############"; s
70 CLOSE #1
80 SYSTEM
