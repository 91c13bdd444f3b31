# kob-compress: its messages, the header of an empty file, and a program with
# every byte value packed whole (checked by unpacking the header again).
packer="$(dirname "$KOB")/tools/packer/kob-compress"
"$packer"; echo "status $?"
"$packer" a b; echo "status $?"
"$packer" missing.kob; echo "status $?"
: >empty.kob
"$packer" empty.kob; echo "status $?"
cat program.h
mkdir sub && cd sub && mkdir program.h
"$packer" ../empty.kob; echo "status $?"
cd ..
python3 -c 'import sys; sys.stdout.buffer.write(bytes(range(256)) * 40)' >bytes.kob
"$packer" bytes.kob; echo "status $?"
python3 - <<'PY'
import re, zlib
text = open("program.h").read()
assert text.startswith("const char myProg[] = {") and text.endswith("' ' };\n") and "\n" not in text[:-1]
values = [int(v) for v in re.findall(r"-?\d+", text[len("const char myProg[] = {"):])]
assert min(values) < 0 and all(-128 <= v <= 127 for v in values)
data = zlib.decompress(bytes(v & 255 for v in values))
print("unpacked", len(data), "bytes", "equal" if data == open("bytes.kob", "rb").read() else "different")
PY
"$packer" empty.kob; echo "status $?"
cat program.h
