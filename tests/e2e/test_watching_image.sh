# Watching images of the player's "Display" sprite, made at start-up, at the top level and in a
# window: the player redraws its sprite in place every frame, and when its look changes (same
# picture, other pixels) the watching images show the new look, on both roads.
source "$QM_E2E_DIR/harness.sh"

HERO="230,120,20"
OTHER="20,200,220"
WINDOW="0,60,0"

make_scratch_folder
for road in "" -ogl; do
  make_yard_game_folder shooter_iso watching
  start_game $road
  wait_for_line "GlobalVariables.lua: watching the sprite"
  wait_for_line "Begin primary game loop"
  # The sprite's picture lies at (48, 0) of it: at (648, 20) on the top level, at (653, 205) in
  # the window.
  for look in "$HERO" "$OTHER"; do
    if [ "$look" = "$OTHER" ]; then
      touch "$GAME/Switch.now"
      wait_for_line "Switch.lua: the hero's look changed"
    fi
    poll_until window_pixel_is 655 30 "$look" ||
      fail "the top-level watching image never showed $look${road:+ on $road} (pixel (655, 30) is $(pixel_of "$SCRATCH/poll.png" 655 30))"
    poll_until window_pixel_is 660 215 "$look" ||
      fail "the watching image in the window never showed $look${road:+ on $road} (pixel (660, 215) is $(pixel_of "$SCRATCH/poll.png" 660 215))"
  done
  expect_pixels "$SCRATCH/poll.png" 655 30 "$OTHER" 700 300 "$WINDOW"
  expect_no_text "Lua Error"
  close_game_window
  wait_for_exit 0
done
pass
