#!/usr/bin/env bash
# The contact sheet in docs/: the 22 faces in catalogue order, two rows of
# eleven, then the card back and the selected back, all at their real size. +repage: without it
# the sheet keeps the first row's canvas size.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
montage assets/img/cara-0{0..9}.jpg assets/img/cara-10.jpg -tile 11x1 -geometry +6+6 \
    -background '#e6e2da' "$tmp/fila1.png"
montage assets/img/cara-{11..21}.jpg -tile 11x1 -geometry +6+6 -background '#e6e2da' "$tmp/fila2.png"
montage assets/img/dorso.jpg assets/img/dorso-sel.jpg -tile 2x1 -geometry +6+6 \
    -background '#e6e2da' "$tmp/dorsos.png"
convert "$tmp/fila1.png" "$tmp/fila2.png" "$tmp/dorsos.png" -background '#e6e2da' -gravity west \
    -append +repage docs/hoja-de-contactos.png
echo docs/hoja-de-contactos.png
