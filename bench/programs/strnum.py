def main():
    n = 0
    for i in range(1, 1000000):
        s = str(i)
        n = n + int(s) + len(s) + int(s + "7")
    print("%.0f" % n)
main()
