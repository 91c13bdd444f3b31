env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$KOB" "$DIR/tooltip_color.kob"
