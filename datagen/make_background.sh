#!/usr/bin/env bash
# data/images/fond_cdc.jpg, the wheel's default background: a plain, light neutral tile (the
# view tiles it), made once with Debian's ImageMagick (package imagemagick, scripts/install-deps).
#   bash datagen/make_background.sh data/images/fond_cdc.jpg
set -euo pipefail
convert-im6.q16 -size 64x64 xc:'#F4F1EA' -strip -sampling-factor 1x1 -quality 92 "JPEG:$1"
