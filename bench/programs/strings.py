def main():
    n = 0
    for i in range(1, 100001):
        t = ""
        for j in range(26):
            t = t + chr(65 + (i + j) % 26)
        n = n + len(t) + t.find("XYZ") + 1
        if t[4:6] == "EF":
            n = n + 1
    print(n)
main()
