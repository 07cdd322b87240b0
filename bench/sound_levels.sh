#!/usr/bin/env bash
# Loudness of every baked sound: peak and RMS in dBFS from sox's stats, music and effects apart.
# Nothing may clip (a peak at full scale) and the music must sit under the effects: run after a
# build, bench/sound_levels.sh [build dir], and read the summary at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}/content
[ -d "$dir" ] || { echo "no baked content in $dir: build first" >&2; exit 1; }
stats() {  # file -> "peak_db rms_db max_abs"
  sox "$1" -n stats 2>&1 | awk '
    /^Pk lev dB/  { pk = $4 } /^RMS lev dB/ { rms = $4 }
    /^Min level/  { mn = $3 } /^Max level/  { mx = $3 }
    END { if (mn < 0) mn = -mn; if (mx < 0) mx = -mx; print pk, rms, (mn > mx ? mn : mx) }'
}
rows=$(find "$dir" -name '*.ogg' | sort | while read -r f; do
  read -r pk rms mx < <(stats "$f")
  kind=effect
  case "$f" in */music/*) kind=music ;; esac
  echo "${f#"$dir"/} $pk $rms $kind $mx"
done)
printf '%-56s %8s %8s\n' sound "peak dB" "rms dB"
awk '{ printf "%-56s %8s %8s\n", $1, $2, $3 }' <<<"$rows"
awk '
  { k = $4; if (!(k in n)) { pk[k] = $2; lo[k] = $3; hi[k] = $3 }
    n[k]++; rs[k] += $3
    if ($2 + 0 > pk[k] + 0) pk[k] = $2
    if ($3 + 0 < lo[k] + 0) lo[k] = $3
    if ($3 + 0 > hi[k] + 0) hi[k] = $3
    if ($5 >= 0.999) { clip++; print "clips: " $1 } }
  END {
    for (k in n) printf "%s: %d files, loudest peak %s dB, rms %s to %s dB (mean %.1f)\n", k, n[k], pk[k], lo[k], hi[k], rs[k] / n[k]
    printf "clipped files: %d\n", clip + 0 }' <<<"$rows"
