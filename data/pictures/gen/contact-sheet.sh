#!/bin/sh
# Renders a selection of the drawings at their real size (380 x 285) and puts them on
# one sheet, docs/screenshots/contact-sheet.png, to look at them all at a glance.
#   data/pictures/gen/contact-sheet.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$root/build}
render=$build/bin/vialto-render
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pictures="A-7 A-16 A-30 B-20 B-25 B-33-40 B-36 B-42 C-12 D-1 D-6 D-42 E-2a T-6a P-13 S-1-REDYELLOW
S-2-RED POLICJA-STOP SIT-01 SIT-03 SIT-04 SIT-06 SIT-07 SIT-09 SIT-10 SIT-11 SIT-17 SIT-18
SIT-22 SIT-24 SIT-32 SIT-37"
n=0
for id in $pictures; do
  svg=$root/data/pictures/signs/$id.svg
  [ -f "$svg" ] || svg=$root/data/pictures/situations/$id.svg
  n=$((n + 1))
  "$render" "$svg" "$work/$(printf %02d $n)-$id.jpg"
done
mkdir -p "$root/docs/screenshots"
montage -label '%t' -font DejaVu-Sans -pointsize 13 -geometry 380x285+4+4 -tile 4x \
  "$work"/*.jpg "$root/docs/screenshots/contact-sheet.png"
echo "$root/docs/screenshots/contact-sheet.png: $n pictures"
