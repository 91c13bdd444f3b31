local f = io.open("bench-file.txt", "w")
for i = 1, 700000 do
  f:write("line ", i, " of the benchmark file\n")
end
f:close()
local n = 0
for l in io.lines("bench-file.txt") do
  n = n + #l
end
print(n)
