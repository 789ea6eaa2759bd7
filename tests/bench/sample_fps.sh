#!/usr/bin/env bash
# Frames per second of the sample game, room by room: the hero walks from the courtyard through
# the meadow into the grove, back through the meadow onto the ridge and over its rocks into the
# cave, and stands still in each room for a few seconds while the program's frame and tick counts
# (QM_FRAME_COUNTS) are read. Needs an X server; from the checkout, after a build:
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" tests/bench/sample_fps.sh [-ogl] [seconds per room]
#
# QM_BUILD names another build folder (default build/). Prints one line per room: frames and
# ticks per second over the stay, and the longest time between two frames in it.

ROAD=""
if [ "${1:-}" = "-ogl" ]; then ROAD="-ogl"; shift; fi
STAY="${1:-5}"
HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="${QM_BUILD:-$HERE/../../build}"
export QM_PROGRAM="${QM_PROGRAM:-$BUILD/quillmere}" QM_CLOSE_WINDOW="${QM_CLOSE_WINDOW:-$BUILD/tests/e2e/close_window}"
export QM_E2E_DIR="$HERE/../e2e" QM_SAMPLE_DIR="${QM_SAMPLE_DIR:-$BUILD/sample}"
source "$QM_E2E_DIR/harness.sh"
[ -x "$QM_PROGRAM" ] || fail "no program at $QM_PROGRAM"
[ -f "$QM_SAMPLE_DIR/Configuration.lua" ] || fail "no sample game in $QM_SAMPLE_DIR"
export QM_FRAME_COUNTS=counts.txt
# xdotool's complaint about Xvfb's focus on every key is noise here.
exec 2> >(grep -v '^XGetInputFocus returned' >&2)

last_counts() { tail -n 1 "$GAME/counts.txt"; }
# Stands still for the stay and prints the room's line.
measure() {
  local before after
  settle
  before="$(last_counts)"
  sleep "$STAY"
  after="$(last_counts)"
  # The longest gap between two frames in the stay is the longest pass of ticks and a frame.
  awk -v room="$1" -v a="$before" -v b="$after" '
    BEGIN { split(a, x, " "); split(b, y, " "); longest = 0 }
    $3 > x[3] && $3 <= y[3] && seen { if ($3 - last > longest) longest = $3 - last }
    $3 >= x[3] && $3 <= y[3] { last = $3; seen = 1 }
    END {
      s = y[3] - x[3]
      if (s <= 0) { printf "%-10s no frame drawn in the stay\n", room; exit }
      printf "%-10s %6.1f frames/s %6.1f ticks/s, longest frame %5.1f ms\n", room,
             (y[1] - x[1]) / s, (y[2] - x[2]) / s, longest * 1000 }' "$GAME/counts.txt"
}

make_game_folder "$QM_SAMPLE_DIR"
add_position_probe
start_game $ROAD
wait_for_line "Sample: the courtyard"
echo "road: ${ROAD:-Allegro}, ${STAY} s per room, load:$(uptime | sed 's/.*load average://')"
measure courtyard
walk_until "Sample: the meadow" Right Down
measure meadow
walk_until "Sample: the grove" Right Down
measure grove
step_to X 100 Right Left
step_to Y 450 Down Up
walk_until "Sample: the meadow" Left
walk_until "Sample: the ridge" Right
measure ridge
hop_right_until "Sample: the cave"
measure cave
press_key_to_quit Escape
wait_for_exit 0
awk '{ f = $1; t = $2; s = $3 } END { if (s > 0) printf "%-10s %6.1f frames/s %6.1f ticks/s\n", "whole run", f / s, t / s }' "$GAME/counts.txt"
