10 i = 0
20 s = 0
30 WHILE i < 10000000
40 GOSUB 100
50 WEND
60 OPEN "O", #1, "bench-result.txt"
70 PRINT #1, USING "##############"; s
80 CLOSE #1
90 SYSTEM
100 i = i + 1
110 s = s + i MOD 3
120 RETURN
