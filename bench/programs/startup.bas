10 OPEN "O", #1, "bench-result.txt"
20 PRINT #1, "hello"
30 CLOSE #1
40 SYSTEM
