i = 0
s = 0
def step_it():
    global i, s
    i = i + 1
    s = s + i % 3
while i < 10000000:
    step_it()
print("%.0f" % s)
