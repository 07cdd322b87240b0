#!/usr/bin/env bash
# The gallery: one frame of every built level a few seconds into its fight and a contact sheet
# of every figure of its fight, in build/gallery/, with levels.png laying the frames side by
# side and index.html showing all of it. Run after a build: docs/gallery.sh [seconds]
# The pictures are build output; only this script is kept.
set -euo pipefail
cd "$(dirname "$0")/.."
at=${1:-8}
out=build/gallery
rm -rf "$out" && mkdir -p "$out"

# The built levels, as "index path".
levels=$(./run levels)

shots=()
{
  echo '<!doctype html><meta charset="utf-8"><title>Theomachy: the gallery</title>'
  echo '<style>body{background:#15122b;color:#f3e6cf;font-family:serif}img{max-width:100%}'
  echo 'section{margin:2em 0}h2{color:#f0bd58}</style>'
  echo '<h1>Every level side by side</h1><img src="levels.png">'
} >"$out/index.html"
while read -r index scene; do
  name=$(printf '%02d-%s' "$index" "$(basename "$(dirname "$scene")")")
  build/playtest shot "$scene" --at "$at" --size 1280x720 --lang 1 --out "$out/$name.png"
  shots+=("$out/$name.png")
  echo "<section><h2>$index: $scene</h2><img src=\"$name.png\">" >>"$out/index.html"
  # Every figure of the fight: the templates in the level's folder that carry a puppet.
  dir=content/$(dirname "$scene")
  for tpl in $(grep -lE '^  (Puppet|Animator):' "$dir"/*.yaml 2>/dev/null | grep -v '/level.yaml$' || true); do
    t=${tpl#content/}
    t=${t%.yaml}
    sheet="$name-$(basename "$t")-sheet.png"
    build/playtest sheet "$t" --out "$out/$sheet"
    echo "<h3>$t</h3><img src=\"$sheet\">" >>"$out/index.html"
  done
  echo '</section>' >>"$out/index.html"
done <<<"$levels"

# The frames four to a row, each labelled, for looking at them side by side.
montage "${shots[@]}" -tile 4x -geometry 640x360+6+6 -background '#15122b' \
  -font "$(fc-match -f '%{file}' 'Linux Libertine O:bold')" -fill '#f3e6cf' -pointsize 18 -set label '%t' "$out/levels.png"
echo "gallery: ${#shots[@]} levels in $out/index.html"
