#!/bin/sh
# Every scene of the game side by side in one run, each beside the floor program: the menu, the
# hub, the training ground and every fight, in the scene table's order. For each scene, one after
# the other: `playtest bench` headless (its tick p99), `playtest bench --window` at 1280x720 on
# `opengl` (frame rate, frame time p99, tick p99, peak memory of the bench process) and
# `bench/floor` right after it (its frame rate, and the game's ratio to it). Prints a Markdown
# table on stdout; the JSON lines it was made from go to stderr.
#
#   bench/levels_table.sh [SECONDS]   (from the source folder, after a build; default 5 s a run)
#
# It starts its own Xvfb (1920x1080x24) on a free display and stops it by its process id. The
# machine is shared, so the ratio to the floor of the same moment is the figure to read; the
# memory is the scene loaded directly, not reached through its portal (bench/level_memory.sh).
set -eu
SECS=${1:-5}
PLAYTEST=${PLAYTEST:-build/playtest}
FLOOR=${FLOOR:-build/bench/floor}
SCENES=${SCENES:-build/content/scenes.yaml}

D=90
while [ -e /tmp/.X11-unix/X$D ] || [ -e /tmp/.X$D-lock ]; do D=$((D + 1)); done
Xvfb :$D -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
OUT=$(mktemp)
trap 'kill $XVFB 2>/dev/null || true; rm -f "$OUT"' EXIT
export DISPLAY=:$D
for i in $(seq 50); do [ -e /tmp/.X11-unix/X$D ] && break; sleep 0.1; done

# The built scenes by index, with the name the table's comment gives them; the ending is a
# cut-scene, not played.
python3 - "$SCENES" > "$OUT.list" <<'PY'
import re, sys
index = -1
for line in open(sys.argv[1]):
    m = re.match(r"\s*- (\S+)\s*(?:#\s*(\d+)\s*(.*))?$", line)
    if not m:
        continue
    index += 1
    path, name = m.group(1), re.sub(r"\s*\".*$", "", (m.group(3) or m.group(1)).split(",")[0]).strip()
    if path == "~" or path.startswith("flow/ending"):
        continue
    print(f"{index}\t{name}")
PY

while IFS="$(printf '\t')" read -r idx name; do
    head=$("$PLAYTEST" bench --scene "$idx" --seconds "$SECS")
    win=$("$PLAYTEST" bench --scene "$idx" --seconds "$SECS" --window --size 1280x720)
    floor=$("$FLOOR" --sprites 300 --sprite-px 108x108 --seconds "$SECS" --size 1280x720 --renderer opengl)
    printf '%s\t%s\t%s\t%s\t%s\n' "$idx" "$name" "$head" "$win" "$floor" >> "$OUT"
    printf '%s %s\n  %s\n  %s\n  %s\n' "$idx" "$name" "$head" "$win" "$floor" >&2
done < "$OUT.list"
rm -f "$OUT.list"

python3 - "$OUT" <<'PY'
import json, sys
rows = [l.rstrip("\n").split("\t") for l in open(sys.argv[1])]
print("| # | Scene | Tick p99 headless (µs) | fps | Floor fps | Ratio | Frame p99 (ms) | Tick p99 window (µs) | Peak (MiB) |")
print("|---|---|---|---|---|---|---|---|---|")
ratios = []
for idx, name, head, win, floor in rows:
    h, w, f = json.loads(head), json.loads(win), json.loads(floor)
    r = w["fps"] / f["fps"] if f["fps"] else 0
    ratios.append(r)
    print(f"| {idx} | {name} | {h['tick_p99_us']:.0f} | {w['fps']:.1f} | {f['fps']:.1f} | {r:.2f} | "
          f"{w['frame_p99_us'] / 1000:.1f} | {w['tick_p99_us']:.0f} | {w['peak_rss_mib']:.1f} |")
gl = json.loads(rows[0][3]).get("gl", "") if rows else ""
print()
print(f"{len(rows)} scenes, {gl or 'renderer unknown'}; ratio to the floor {min(ratios):.2f}-{max(ratios):.2f}, "
      f"under 1 in {sum(r < 1 for r in ratios)}.")
PY
