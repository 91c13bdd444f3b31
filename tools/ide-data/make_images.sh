#!/usr/bin/env bash
# Writes the IDE's pictures, which the repository keeps so that a build needs
# neither the icon theme nor this step: the toolbar and file-state icons
# (from the Adwaita theme's full-colour icons, package adwaita-icon-theme)
# and the logo and splash into ide/img/, the application icon in every size
# into packaging/icons/hicolor/.
#   tools/ide-data/make_images.sh [KOB]   (default build/kob)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
kob=$(realpath "${1:-$root/build/kob}")
theme=/usr/share/icons/Adwaita
[ -d "$theme/24x24/legacy" ] || { echo "needs the Adwaita icon theme: apt-get install adwaita-icon-theme"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen
# The tools import pixels.kob, which is found in the current directory.
cd "$root/tools/ide-data"
"$kob" make_icons.kob "$theme" "$root/ide/img" "$scratch"
"$kob" make_art.kob "$root/ide/img" "$root/packaging/icons/hicolor" "$scratch"
