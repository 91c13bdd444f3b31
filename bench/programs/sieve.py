def main():
    n = 5000000
    p = [0] * (n + 1)
    for i in range(2, int(n ** 0.5) + 1):
        if p[i] == 0:
            for j in range(i * i, n + 1, i):
                p[j] = 1
    c = 0
    for i in range(2, n + 1):
        if p[i] == 0:
            c = c + 1
    print(c)
main()
