10 n = 5000000
20 DIM p(n)
30 FOR i = 2 TO INT(SQR(n))
40 IF p(i) <> 0 THEN 80
50 FOR j = i * i TO n STEP i
60 p(j) = 1
70 NEXT j
80 NEXT i
90 c = 0
100 FOR i = 2 TO n
110 IF p(i) = 0 THEN c = c + 1
120 NEXT i
130 OPEN "O", #1, "bench-result.txt"
140 PRINT #1, c
150 CLOSE #1
160 SYSTEM
