def main():
    s = 0
    for i in range(1, 20000001):
        s = s + (i % 7) * 2 - 1
    print("%.0f" % s)
main()
