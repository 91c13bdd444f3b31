local n = 7000
local a = {}
local x = 42
for i = 1, n do
  x = (x * 16807) % 2147483647
  a[i] = x % 100000
end
for i = 2, n do
  local v = a[i]
  local j = i - 1
  while j >= 1 and a[j] > v do
    a[j + 1] = a[j]
    j = j - 1
  end
  a[j + 1] = v
end
print(a[1] .. " " .. a[3500] .. " " .. a[7000])
