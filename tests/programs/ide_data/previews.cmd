# The preview picture of every template, made as the build makes it: a PNG
# file of the template's window, fitted into the New Program window's frame
# of 369 by 214 pixels (as wide as it, at most as high).
root=$DIR/../../..
for name in $(sed -n '/^#$/{n;p}' "$root/ide/Templates/TemplateList"); do
    prompt=()
    [ -f "$root/tools/ide-data/previews/$name.in" ] && prompt=("> ")
    "$root/tools/ide-data/make_preview.sh" "$KOB" "$root/ide/Templates/$name" "img/$name.png" 369 214 "${prompt[@]}" \
        || echo "no preview of $name"
    # The width and height in the PNG header, big-endian at bytes 16 and 20.
    size=$(od -An -tu1 -j16 -N8 "img/$name.png" | awk '{print $1*16777216+$2*65536+$3*256+$4 " by " $5*16777216+$6*65536+$7*256+$8}')
    echo "$name: $(head -c4 "img/$name.png" | tail -c3), $size"
done
