local s = 0
for i = 1, 5000000 do
  local k = i % 5
  if k == 0 then s = s + 1
  elseif k == 1 then s = s + 3
  elseif k == 2 then s = s - 1
  elseif k == 3 then s = s + 7
  else s = s + 2 end
end
print(s)
