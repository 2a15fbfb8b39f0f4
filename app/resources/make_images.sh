#!/usr/bin/env bash
# Draws the shell's toolbar and window images with ImageMagick: each is drawn on a 96 × 96
# canvas and scaled down, so that the small sizes keep smooth edges. The PNGs are committed;
# run this only to change them:  app/resources/make_images.sh
set -eu
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

ink="'#34495e'"    # outlines
blue="'#2e86de'"
gold="'#f0a30a'"
green="'#27ae60'"

head="viewbox 0 0 96 96 stroke-linecap round stroke-linejoin round"

render() {  # name size mvg
    convert -size 96x96 xc:none -font "$font" -draw "$head $3" -resize "$2x$2" -strip -depth 8 "PNG32:$1.png"
}

# A page with a folded corner.
page="stroke $ink stroke-width 6 fill white path 'M 18,8 L 58,8 L 76,26 L 76,88 L 18,88 Z'
      fill none path 'M 58,8 L 58,26 L 76,26'"
# A funnel.
funnel="stroke $ink stroke-width 6 fill $blue path 'M 28,40 L 90,40 L 66,64 L 66,86 L 52,78 L 52,64 Z'"

render new_chart 24 "$page
    stroke $blue stroke-width 5 fill none circle 46,54 46,36 line 46,36 46,72 line 28,54 64,54
    stroke none fill $green circle 72,74 72,54
    stroke white stroke-width 7 line 72,64 72,84 line 62,74 82,74"

render open_chart 24 "stroke $ink stroke-width 6 fill $gold
    path 'M 8,22 L 34,22 L 42,30 L 82,30 L 82,80 L 8,80 Z'
    fill '#ffd66b' path 'M 8,80 L 22,44 L 92,44 L 80,80 Z'"

render save_chart 24 "stroke $ink stroke-width 6 fill $blue
    path 'M 12,10 L 74,10 L 86,22 L 86,86 L 12,86 Z'
    fill white path 'M 26,50 L 72,50 L 72,86 L 26,86 Z'
    fill '#d6e4f0' path 'M 28,10 L 66,10 L 66,32 L 28,32 Z'
    stroke none fill $ink path 'M 52,14 L 60,14 L 60,28 L 52,28 Z'
    stroke '#9aa9b8' stroke-width 4 line 34,62 64,62 line 34,74 64,74"

render chart_now 24 "stroke $ink stroke-width 6 fill white circle 48,48 48,10
    stroke $blue stroke-width 4 line 48,14 48,22 line 48,74 48,82 line 14,48 22,48 line 74,48 82,48
    stroke $ink stroke-width 7 line 48,48 48,26 stroke-width 6 line 48,48 66,58
    stroke none fill $gold circle 48,48 48,42"

render time_moves 24 "stroke $ink stroke-width 6 fill white circle 48,40 48,16
    stroke $ink stroke-width 5 line 48,40 48,26 line 48,40 58,46
    stroke $blue stroke-width 7 fill none line 14,80 82,80
    path 'M 24,70 L 12,80 L 24,90' path 'M 72,70 L 84,80 L 72,90'"

render filter_planets 24 "$funnel
    stroke $ink stroke-width 5 fill $gold circle 26,26 26,10
    fill none stroke $ink stroke-width 4 ellipse 26,26 22,7 0,360"

render filter_houses 24 "$funnel
    stroke $ink stroke-width 5 fill $gold path 'M 8,28 L 26,10 L 44,28 L 44,46 L 8,46 Z'
    fill white path 'M 20,46 L 20,34 L 32,34 L 32,46'"

# The first sign, drawn with the font's glyph, inside a ring: the tropical zodiac.
render tropical 24 "stroke $blue stroke-width 6 fill none circle 48,48 48,8
    stroke none fill $ink font-size 56 text-anchor middle text 48,68 '♈'"

# Two rings turning the same way: signs and houses in the same direction.
render same_direction 24 "stroke $blue stroke-width 6 fill none
    path 'M 86,48 A 38,38 0 1 1 66,14' path 'M 58,4 L 68,14 L 56,24'
    stroke $gold path 'M 66,48 A 18,18 0 1 1 56,32' path 'M 44,24 L 57,32 L 47,44'"

# The program's own image: a chart wheel.
wheel="stroke $ink stroke-width 5 fill white circle 48,48 48,6
    stroke $blue stroke-width 4 circle 48,48 48,24
    line 48,6 48,24 line 48,72 48,90 line 6,48 24,48 line 72,48 90,48
    line 18,18 31,31 line 78,18 65,31 line 18,78 31,65 line 78,78 65,65
    stroke none fill $gold circle 48,48 48,38"
for size in 16 32 48 64; do render "kelvora_$size" "$size" "$wheel"; done

# The images of the MDI children's tabs: results text, wheel, dasa timeline, script result.
render child_results 16 "$page
    stroke $blue stroke-width 6 line 30,40 64,40 line 30,56 64,56 line 30,72 54,72"
render child_wheel 16 "$wheel"
render child_dasa 16 "stroke $ink stroke-width 6 fill white path 'M 8,20 L 88,20 L 88,76 L 8,76 Z'
    stroke none fill $blue path 'M 14,30 L 40,30 L 40,46 L 14,46 Z'
    fill $gold path 'M 40,50 L 66,50 L 66,66 L 40,66 Z'
    fill $green path 'M 66,30 L 82,30 L 82,46 L 66,46 Z'"
render child_script 16 "$page
    stroke $green stroke-width 7 fill none path 'M 36,40 L 26,54 L 36,68' path 'M 58,40 L 68,54 L 58,68'"
