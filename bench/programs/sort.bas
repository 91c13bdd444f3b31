10 n = 7000
20 DIM a(n)
30 x = 42
40 FOR i = 1 TO n
50 x = x * 16807 - INT(x * 16807 / 2147483647) * 2147483647
60 a(i) = x - INT(x / 100000) * 100000
70 NEXT i
80 FOR i = 2 TO n
90 v = a(i)
100 j = i - 1
110 IF j < 1 THEN 150
120 IF a(j) <= v THEN 150
130 a(j + 1) = a(j)
140 j = j - 1 : GOTO 110
150 a(j + 1) = v
160 NEXT i
170 OPEN "O", #1, "bench-result.txt"
180 PRINT #1, a(1); a(3500); a(7000)
190 CLOSE #1
200 SYSTEM
