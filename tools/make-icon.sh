#!/bin/sh
# Draws the program's icon (a gold star on a red badge, with confetti) with ImageMagick and
# writes it in the sizes of the hicolor icon theme under packaging/icons/.
set -eu
out=$(cd "$(dirname "$0")/.." && pwd)/packaging/icons
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
star="512,276 574,442 751,450 612,561 660,732 512,634 364,732 412,561 272,450 450,442"

# drawn at 1024 px and scaled down, for smooth edges
convert -size 1024x1024 gradient:'#ef5350-#8e0000' "$work/red.png"
convert -size 1024x1024 xc:none -fill white -draw "roundrectangle 48,48 975,975 190,190" "$work/mask.png"
convert "$work/red.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite "$work/badge.png"
convert -size 1024x1024 gradient:'#fff3b0-#ffa000' "$work/gold.png"
convert -size 1024x1024 xc:none -fill white -draw "polygon $star" "$work/starmask.png"
convert "$work/gold.png" "$work/starmask.png" -alpha off -compose CopyOpacity -composite "$work/star.png"
convert "$work/badge.png" \
  -fill none -stroke '#ffd54f' -strokewidth 14 -draw "roundrectangle 80,80 943,943 165,165" \
  -fill '#b71c1c' -stroke '#ffc107' -strokewidth 40 -draw "circle 512,528 512,224" \
  "$work/star.png" -compose Over -composite \
  -stroke '#fff8e1' -strokewidth 10 -fill none -draw "polygon $star" \
  -stroke none -fill '#ffd54f' -draw "circle 208,208 236,208" -draw "circle 840,816 868,816" \
  -fill '#fff3b0' -draw "circle 824,232 844,232" -draw "circle 192,800 212,800" \
  "$work/icon.png"
for size in 48 64 128 256; do
  mkdir -p "$out/${size}x${size}"
  convert "$work/icon.png" -filter Lanczos -resize "${size}x${size}" "PNG32:$out/${size}x${size}/org.lotavo.Lotavo.png"
done
