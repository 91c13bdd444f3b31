local n = 0
for i = 1, 999999 do
  local s = tostring(i)
  n = n + tonumber(s) + #s + tonumber(s .. "7")
end
print(string.format("%.0f", n))
