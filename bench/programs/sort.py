def main():
    n = 7000
    a = [0] * (n + 1)
    x = 42
    for i in range(1, n + 1):
        x = (x * 16807) % 2147483647
        a[i] = x % 100000
    for i in range(2, n + 1):
        v = a[i]
        j = i - 1
        while j >= 1 and a[j] > v:
            a[j + 1] = a[j]
            j = j - 1
        a[j + 1] = v
    print(a[1], a[3500], a[7000])
main()
