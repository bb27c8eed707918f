#!/usr/bin/env bash
# Re-exports every picture the program carries from the SVG sources in svg/.
# Needs Debian's librsvg2-bin, imagemagick, libjpeg-turbo-progs and icoutils.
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

# Four-bit pictures: the deck's colours (and any given) stay exact, quantizing picks the blends.
DECK=(xc:'#2a2238' xc:'#2c5aa0' xc:'#e8b331' xc:'#c23b2a' xc:'#f6ecd6')
palette16() { # in.png out.png [colour ...]: at most 16 colours
    local fixed=("${DECK[@]}") c
    for c in "${@:3}"; do fixed+=(xc:"$c"); done
    convert "$1" -alpha off +dither -colors $((16 - ${#fixed[@]})) -unique-colors \
        \( "${fixed[@]}" +append \) +append -unique-colors "$2"
}

want() { [ -z "$ALL" ] || [[ " $ALL " == *" $1 "* ]]; }
ALL="$*"

for src in svg/*.svg; do
    name=$(basename "$src" .svg)
    case "$name" in boton | icono | instalador | cuerpo) continue ;; esac # not JPEG pictures (cuerpo: a sheet)
    want "$name" || continue
    read -r w h < <(size_of "$src")
    jpeg "$src" "img/$name.jpg" "$w" "$h"
    jpeg "$src" "img/$name@2x.jpg" $((w * 2)) $((h * 2))
    echo "img/$name.jpg ${w}x$h (+@2x)"
done

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Button glyph: normal and greyed frames side by side, in 16 colours, at 1x and 2x, built in as
# ready pixels (8-bit RGBA, row after row): reading a picture file at all had Qt load its image
# plugins. The program keys out the bottom-left colour, so the ground is a light grey the glyph
# never uses.
if want boton; then
    ground='#f0f0f0'
    for z in 1 2; do
        out=img/boton.rgba
        [ $z = 1 ] || out=img/boton@${z}x.rgba
        rsvg-convert -z $z -b none svg/boton.svg >"$TMP/n.png"
        convert "$TMP/n.png" -colorspace Gray -channel RGB +level 45%,88% +channel "$TMP/d.png"
        convert "$TMP/n.png" "$TMP/d.png" -background "$ground" -alpha remove +append "$TMP/boton.png"
        palette16 "$TMP/boton.png" "$TMP/pal.png" "$ground"
        convert "$TMP/boton.png" +dither -remap "$TMP/pal.png" -type Palette BMP3:"$TMP/boton.bmp"
        convert "$TMP/boton.bmp" -depth 8 "rgba:$out"
        echo "$out $((32 * z))x$((16 * z)) (16 colours)"
    done
fi

# Program icon: the scalable source, the hicolor PNGs and the Windows .ico. The .ico holds
# every size Windows draws (16 to 256, 32-bit with alpha; 256 as PNG) and the 32 x 32 4-bit
# one the program first had. Needs icoutils.
if want icono; then
    cp svg/icono.svg icons/es.vironda.Vironda.svg
    for n in 16 22 24 32 48 64 128 256; do
        mkdir -p "icons/hicolor/${n}x$n/apps"
        rsvg-convert -w $n -h $n svg/icono.svg -o "icons/hicolor/${n}x$n/apps/es.vironda.Vironda.png"
    done
    # The window icon built into the program, as ready pixels (8-bit RGBA, row after row):
    # nothing to decode, and no image plugin to load, at start-up.
    mkdir -p icons/pixeles
    for n in 16 22 24 32 48 64; do
        convert "icons/hicolor/${n}x$n/apps/es.vironda.Vironda.png" -depth 8 "rgba:icons/pixeles/$n.rgba"
    done
    rsvg-convert -w 32 -h 32 svg/icono.svg >"$TMP/i.png"
    palette16 "$TMP/i.png" "$TMP/pal.png"
    # A 4-bit icon's transparency is a 1-bit mask
    convert "$TMP/i.png" \( +clone -alpha off +dither -remap "$TMP/pal.png" \) \
        \( -clone 0 -alpha extract -threshold 50% \) -delete 0 -alpha off \
        -compose CopyOpacity -composite "$TMP/cuatro.png"
    tamanos=()
    for n in 256 96 64 48 40 32 24 20 16; do
        rsvg-convert -w $n -h $n svg/icono.svg -o "$TMP/$n.png"
        [ $n = 256 ] && tamanos+=(-r "$TMP/$n.png") || tamanos+=("$TMP/$n.png")
    done
    icotool -c -o icons/vironda.ico -b 32 "${tamanos[@]}" -b 4 "$TMP/cuatro.png"
    echo "icons/ 16..256 px PNGs, es.vironda.Vironda.svg, vironda.ico (16..256, and 32 at 4 bits)"
fi

# The Windows installer's picture on its first and last pages: the size and format NSIS's
# Modern UI draws there, a 24-bit BMP of 164 x 314.
if want instalador; then
    rsvg-convert -w 164 -h 314 svg/instalador.svg |
        convert png:- -alpha off -type TrueColor BMP3:../packaging/windows/instalador.bmp
    echo "../packaging/windows/instalador.bmp 164x314 (24-bit)"
fi
