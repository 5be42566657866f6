#!/usr/bin/env bash
# Puts the films of today's exam form on one sheet: one row a film, a frame each second
# (0 to 5 s, the last frame the still situation), 256 x 144 each, the film's name on the left.
#   data/pictures/gen/film-contact-sheet.sh [BUILD_DIR [OUT.png]]
# Needs ffmpeg and ImageMagick (convert).
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$root/build}
out=${2:-$root/docs/screenshots/contact-sheet-films.png}
films=$build/data/Egzamin32/films
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rows=()
for film in "$films"/*.mp4; do
  name=$(basename "$film" .mp4)
  ffmpeg -v error -y -i "$film" -vf "fps=1,scale=256:144,tile=6x1:padding=4:color=white" -frames:v 1 "$work/$name.png"
  convert "$work/$name.png" -background white -gravity west -splice 170x0 -font DejaVu-Sans -pointsize 16 \
    -annotate +8+0 "$name" "$work/$name-row.png"
  rows+=("$work/$name-row.png")
done
convert "${rows[@]}" -background white -append "$out"
echo "$out"
