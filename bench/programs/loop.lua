local s = 0
for i = 1, 20000000 do
  s = s + (i % 7) * 2 - 1
end
print(string.format("%.0f", s))
