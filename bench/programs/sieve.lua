local n = 5000000
local p = {}
for i = 1, n do p[i] = 0 end
for i = 2, math.floor(math.sqrt(n)) do
  if p[i] == 0 then
    for j = i * i, n, i do p[j] = 1 end
  end
end
local c = 0
for i = 2, n do
  if p[i] == 0 then c = c + 1 end
end
print(c)
