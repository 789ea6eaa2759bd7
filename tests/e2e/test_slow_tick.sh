# A game whose every tick takes 40 ms, longer than two periods of the timer (a trigger's script
# busy-waits): frames keep coming, each showing the colour the script last gave the box, the
# backlog of timer events is cut once with a warning, and closing the window ends the game within a
# second, on both roads.
# Also run by the sanitizer build.
source "$QM_E2E_DIR/harness.sh"

make_scratch_folder
# Counts written beside the log, read while the game runs: "FRAMES TICKS SECONDS".
export QM_FRAME_COUNTS=counts.txt
frames_now() { tail -n 1 "$GAME/counts.txt" 2>/dev/null | cut -d' ' -f1; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

for road in "" -ogl; do
  make_game_folder slow_tick
  start_game $road
  wait_for_line "Slow.lua: first slow tick"
  # Two seconds of slow ticks: a loop that waits for an empty queue has drawn nothing since.
  sleep 2
  screenshot "$SCRATCH/first$road.png" || fail "no screenshot"
  first_frames="$(frames_now)"
  sleep 1
  screenshot "$SCRATCH/second$road.png" || fail "no screenshot"
  second_frames="$(frames_now)"
  first="$(pixel_of "$SCRATCH/first$road.png" 200 200)"
  second="$(pixel_of "$SCRATCH/second$road.png" 200 200)"
  case "$first" in *,128) ;; *) fail "the box was never drawn ${road:+($road) }(pixel $first)" ;; esac
  [ "$first" != "$second" ] || fail "the box shows $first a second later ${road:+($road) }too"
  [ "${second_frames:-0}" -gt "${first_frames:-0}" ] ||
    fail "no frame counted in a second ${road:+($road) }(${first_frames:-none}, ${second_frames:-none})"

  window="$(game_window)"
  asked="$(now_ms)"
  "$QM_CLOSE_WINDOW" "$window" || fail "could not send WM_DELETE_WINDOW"
  until grep -qxF "== Begin Cleanup ==" "$GAME_LOG"; do
    game_running || break
    sleep 0.05
    [ $(($(now_ms) - asked)) -lt 60000 ] || fail "the close was never acted on"
  done
  took=$(($(now_ms) - asked))
  [ "$took" -lt 1000 ] || fail "the loop ended $took ms after the close ${road:+($road)}"
  wait_for_exit 0
  [ "$(grep -cxF "GameLoop:  Running more than half a second behind, dropping the extra timer events" "$GAME_LOG")" = 1 ] ||
    fail "the backlog was not cut once with its warning ${road:+($road)}"
  echo "closed after $took ms${road:+ ($road)}, $((second_frames - first_frames)) frames in the second"
done
pass
