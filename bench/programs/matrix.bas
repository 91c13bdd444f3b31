10 n = 230
20 DIM a(n, n), b(n, n), c(n, n)
30 FOR i = 1 TO n
40 FOR j = 1 TO n
50 a(i, j) = (i * j) MOD 7 + 1
60 b(i, j) = (i + j) MOD 5
70 NEXT j
80 NEXT i
90 FOR i = 1 TO n
100 FOR j = 1 TO n
110 s = 0
120 FOR k = 1 TO n
130 s = s + a(i, k) * b(k, j)
140 NEXT k
150 c(i, j) = s
160 NEXT j
170 NEXT i
180 t = 0
190 FOR i = 1 TO n
200 t = t + c(i, i) + c(i, n + 1 - i)
210 NEXT i
220 OPEN "O", #1, "bench-result.txt"
230 PRINT #1, USING "##############"; t
240 CLOSE #1
250 SYSTEM
