def main():
    s = 0
    for i in range(1, 5000001):
        k = i % 5
        if k == 0:
            s = s + 1
        elif k == 1:
            s = s + 3
        elif k == 2:
            s = s - 1
        elif k == 3:
            s = s + 7
        else:
            s = s + 2
    print(s)
main()
