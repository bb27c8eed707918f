#!/usr/bin/env bash
# Re-exports every picture the program carries from the SVG sources in svg/.
# Needs Debian's librsvg2-bin, imagemagick and libjpeg-turbo-progs.
# Usage: assets/export.sh [name ...]   (no names: everything)
set -euo pipefail
cd "$(dirname "$0")"

# Baseline JFIF, three components, no chroma subsampling: line art stays crisp.
jpeg() { # src.svg out.jpg width height
    rsvg-convert -w "$3" -h "$4" -b white "$1" | convert png:- -alpha off -type TrueColor ppm:- |
        cjpeg -quality 92 -sample 1x1 -optimize -outfile "$2"
}

size_of() { # prints "W H" from the root element's width and height
    sed -n 's/.*<svg[^>]*\bwidth="\([0-9]*\)"[^>]*\bheight="\([0-9]*\)".*/\1 \2/p' "$1" | head -n 1
}

want() { [ $# -eq 0 ] || [[ " $ALL " == *" $1 "* ]]; }
ALL="$*"

for src in svg/*.svg; do
    name=$(basename "$src" .svg)
    case "$name" in boton | icono) continue ;; esac # not JPEG pictures
    [ -z "$ALL" ] || want "$name" || continue
    read -r w h < <(size_of "$src")
    jpeg "$src" "img/$name.jpg" "$w" "$h"
    jpeg "$src" "img/$name@2x.jpg" $((w * 2)) $((h * 2))
    echo "img/$name.jpg ${w}x$h (+@2x)"
done
