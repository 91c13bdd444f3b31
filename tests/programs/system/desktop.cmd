# The desktop metrics come from the application object: without a display the
# query stops the program through the GUI's error path.
printf 'print peek("scrollbarwidth"), peek("Deskbar-X"), peek("deskbarposition")\n' > metrics.kob
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$KOB" metrics.kob 2>&1
echo "status $?"
printf 'print "before"\nprint peek("desktopwidth")\n' > nodisplay.kob
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$KOB" nodisplay.kob 2>&1
echo "status $?"
printf 'print peek("desktopwidth"), peek("DesktopHeight"), peek("tabheight") > 0\n' > offscreen.kob
QT_QPA_PLATFORM=offscreen "$KOB" offscreen.kob 2>&1
echo "status $?"
