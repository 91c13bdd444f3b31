def main():
    with open("bench-file.txt", "w") as f:
        for i in range(1, 700001):
            f.write("line " + str(i) + " of the benchmark file\n")
    n = 0
    with open("bench-file.txt") as f:
        for line in f:
            n = n + len(line.rstrip("\n"))
    print(n)
main()
