# The player in shooter mode over an isometric map: its picture shows over the map's blocks, as
# the gnatlings do, on both roads. In shooter mode its height is a window row, so a map that
# placed it by its height would draw it under every block.
source "$QM_E2E_DIR/harness.sh"

HERO="230,120,20"
TILE_TOP="200,40,200"

make_scratch_folder
for road in "" -ogl; do
  make_yard_game_folder shooter_iso
  start_game $road
  wait_for_line "Yard.lua: shooter over the yard"
  wait_for_line "Begin primary game loop"
  # The hero's 24 x 32 picture lies at (290, 295) to (313, 326), inside the floor's blocks.
  poll_until window_pixel_is 300 310 "$HERO" ||
    fail "the hero is not over the map${road:+ on $road} (pixel (300, 310) is $(pixel_of "$SCRATCH/poll.png" 300 310))"
  expect_pixels "$SCRATCH/poll.png" 290 295 "$HERO" 313 326 "$HERO" 300 340 "$TILE_TOP"
  expect_no_text "Lua Error"
  expect_no_text "Warning"
  close_game_window
  wait_for_exit 0
done
pass
