local n = 0
for i = 1, 100000 do
  local t = ""
  for j = 0, 25 do
    t = t .. string.char(65 + (i + j) % 26)
  end
  n = n + #t + (string.find(t, "XYZ", 1, true) or 0)
  if string.sub(t, 5, 6) == "EF" then n = n + 1 end
end
print(n)
