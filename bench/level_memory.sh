#!/bin/sh
# Peak memory of the game in a scene, reached the way a player reaches it: a first run from an
# empty store (a throwaway home), the difficulty choice, Play, and in the hub a run to the right
# to the level's portal, confirming as the hero goes. The game loads the level exactly as its
# portal does; nothing is skipped or stubbed.
#
#   [LEVEL=boss_9_level] bench/level_memory.sh [SECONDS]   (from the source folder, DISPLAY set)
#
# LEVEL is the portal's level name: boss_9_level (Svyatogor, scene 11, the default), tutorial
# (the training ground, scene 2, whose portal stands where the hero arrives), or hub to stay in
# the hub. SECONDS (default 20) is how long the scene plays, the hero standing, before the
# game's VmHWM and VmRSS are read from /proc. Prints one line: the level, vmhwm_mib, vmrss_mib,
# the renderer. The game is quit by SIGTERM afterwards, which it takes as a quit request (a
# shell script's background child ignores SIGINT).
#
# STARRED="tutorial boss_1_level ..." starts the store with all four stars of those levels (and
# nothing else), for a portal whose gate asks for stars; the rest of the first run is the same.
# PAST=S runs right S seconds (default 1.2) before the first confirm, past the open portals that
# stand before the level's own. AT=1 (with STARRED) has the store say the hero last left through
# the level's portal, so the hub puts him in front of it and the first confirm takes it.
set -eu
GAME=${GAME:-build/theomachy}
PLAY=${1:-20}
LEVEL=${LEVEL:-boss_9_level}
: "${DISPLAY:?start Xvfb first (bench/README.md)}"

H=$(mktemp -d)
STORE=$H/data/Theomachy/Theomachy/settings.txt
if [ -n "${STARRED:-}" ]; then
    mkdir -p "$(dirname "$STORE")"
    python3 - "$STORE" "${AT:+$LEVEL}" $STARRED <<'PY'
import sys, zlib
path, at, levels = sys.argv[1], sys.argv[2], sys.argv[3:]
entries = {f"{l}star_{k}": 1 for l in levels for k in range(1, 5)}
entries["Stars"] = 4 * len(levels)
if at:
    entries["LoadPosType"] = 2
lines = [f'i "{k}" {v}\n' for k, v in entries.items()]
if at:
    lines.append(f's "LastPortal" "{at}"\n')
body = "theomachy-settings 1\n" + "".join(sorted(lines, key=lambda l: l.split('"')[1]))
open(path, "w").write(body + f"end {len(lines)} {zlib.crc32(body.encode()):08x}\n")
PY
fi
HOME=$H XDG_DATA_HOME=$H/data LANG=C LC_ALL=C ALSOFT_DRIVERS=null "$GAME" >"$H/out" 2>"$H/err" &
PID=$!
cleanup() {
    kill -TERM "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
    rm -rf "$H"
}
trap cleanup EXIT

WIN=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PID" --name Theomachy | head -n 1)
xdotool windowfocus --sync "$WIN"
sleep 1.5
xdotool key --delay 120 Down Return  # the first run's difficulty panel: standard
sleep 0.5
xdotool key Return                   # Play: the curtain, the hub, the hero's teleport in
sleep 4

# Right in short runs of 0.2 s (some 12 units, half a portal's width), confirming before each:
# the sealed portals on the way only pop up their "not enough stars"; the level's portal saves
# LastPortal as it starts the load. Past the training's portal first, unless it is the one.
if [ "$LEVEL" != hub ]; then
    if [ "$LEVEL" != tutorial ] && [ -z "${AT:-}" ]; then
        xdotool keydown d
        sleep "${PAST:-1.2}"
        xdotool keyup d
    fi
    entered=no
    i=0
    while [ $i -lt 120 ]; do
        xdotool key Return
        sleep 0.2
        if [ -f "$STORE" ] && grep -q "LastPortal.*$LEVEL" "$STORE"; then
            entered=yes
            break
        fi
        xdotool keydown d
        sleep 0.2
        xdotool keyup d
        sleep 0.15
        i=$((i + 1))
    done
    if [ $entered != yes ]; then
        echo "level_memory: the hero never entered the portal of $LEVEL" >&2
        exit 1
    fi
fi

sleep "$PLAY"
if ! kill -0 "$PID" 2>/dev/null; then
    echo "level_memory: the game quit:" >&2
    cat "$H/err" >&2
    exit 1
fi
hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$PID/status")
rss=$(awk '/^VmRSS/ {print $2}' "/proc/$PID/status")
# SHOT=F.png keeps a picture of the screen at that moment (ImageMagick's import).
if [ -n "${SHOT:-}" ]; then import -window root "$SHOT"; fi
kill -TERM "$PID"
wait "$PID" || true
renderer=$(sed -n 's/.*drawing with the \([a-z]*\) renderer.*/\1/p' "$H/out")
awk -v h="$hwm" -v r="$rss" -v g="$renderer" -v s="$PLAY" -v l="$LEVEL" 'BEGIN {
    printf "{\"level\": \"%s\", \"played_s\": %d, \"vmhwm_mib\": %.1f, \"vmrss_mib\": %.1f, \"renderer\": \"%s\"}\n",
           l, s, h / 1024, r / 1024, g }'
