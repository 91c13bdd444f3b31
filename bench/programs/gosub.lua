i = 0
s = 0
local function step_it()
  i = i + 1
  s = s + i % 3
end
while i < 10000000 do
  step_it()
end
print(string.format("%.0f", s))
