# Painting with the mouse (gui_paint.actions): the picture it saved is a PNG
# of the sheet's size; the screenshot goes to screenshots/ beside kob.
"$KOB" "$DIR/../../../examples/paint.kob" || exit
echo "PNG signature: $(od -An -c -j1 -N3 picture.png | tr -d ' ')"
echo "width and height: $(od -An -tu1 -j16 -N8 picture.png | tr -s ' ')"
mkdir -p "$(dirname "$KOB")/screenshots" && cp paint.png "$(dirname "$KOB")/screenshots/"
