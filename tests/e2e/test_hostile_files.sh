# Also run by the sanitizer build.
# Files that cost far more than their size, each in a run of its own: the file, what the game does
# with it, the most memory the whole run may take over a run with no file (its peak resident size,
# start to exit), the most room the inflated container may take in the working folder, and the
# line the game must log (a refusal names the file and the reason; a map that loads runs its
# script). Each row prints what it cost; QM_HOSTILE_REPORT_ONLY=1 prints without checking, to set
# two builds side by side.
# The largest image takes most of a minute to build on a busy machine, more in the sanitizer build.
TIMEOUT_SECONDS=${TIMEOUT_SECONDS:-300}
source "$QM_E2E_DIR/harness.sh"

TOOLS="$(dirname "$QM_HOSTILECONTAINER")"
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf
[ -f "$FONT" ] || FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$FONT" ] || fail "no DejaVu font (fonts-dejavu-core)"
MIB=1048576
# The sanitizer build's shadow memory adds an eighth to what is touched, and its allocator more.
SLACK=$((96 * MIB))
if ldd "$QM_PROGRAM" | grep -q libasan; then SLACK=$((384 * MIB)); fi
make_scratch_folder
cp "$QM_E2E_DIR/images/gui_green.png" "$SCRATCH/grass.png"
echo "image grass grass.png" >"$SCRATCH/Tiles.manifest"
"$QM_IMAGECONTAINER" "$SCRATCH/Tiles.sif" "$SCRATCH/Tiles.manifest" || fail "could not write Tiles.sif"

BASELINE=0
printf '%-22s %10s %9s %12s %14s  %s\n' row "file" seconds "peak memory" "inflated" "line"

# run_row NAME SETUP LUA: a game with the setup run in its folder and the Lua as Row.lua; sets
# PEAK (bytes, the whole run), SECONDS_TAKEN and INFLATED from the run.
run_row() {
  make_game_folder hostile_files
  cp "$SCRATCH/Tiles.sif" "$GAME/Tiles.sif"
  cp "$FONT" "$GAME/System.ttf"
  mkdir -p "$GAME/Data/Maps"
  (cd "$GAME" && eval "$2") || fail "$1: could not write its file"
  printf '%s\n' "$3" >"$GAME/Row.lua"
  (cd "$GAME" && exec /usr/bin/time -f %M -o "$GAME/peak.txt" "$QM_PROGRAM" >"$GAME/stdout.log" 2>"$GAME_LOG") &
  GAME_PID=$!
  # The temporary file may come and go within the run: its size is also sampled from outside.
  (
    most=0
    while kill -0 "$GAME_PID" 2>/dev/null; do
      now=$(stat -c %s "$GAME/ActiveImageFile.tmp" 2>/dev/null || echo 0)
      [ "$now" -le "$most" ] || { most=$now; echo "$most" >"$GAME/disk.txt"; }
      sleep 0.2
    done
  ) &
  wait_for_line "Begin primary game loop"
  close_game_window
  wait_for_exit 0
  PEAK=$(($(tail -n 1 "$GAME/peak.txt") * 1024))
  read -r SECONDS_TAKEN INFLATED < <(sed -n 's/^Row: \([0-9.]*\) seconds, \([0-9]*\) bytes$/\1 \2/p' "$GAME_LOG")
  [ -n "$SECONDS_TAKEN" ] || fail "$1: the row's script did not finish"
  local sampled
  sampled=$(cat "$GAME/disk.txt" 2>/dev/null || echo 0)
  [ "$sampled" -le "$INFLATED" ] || INFLATED=$sampled
}

# row NAME FILE SETUP LUA MEMORY DISK LINE: MEMORY is bytes over the baseline run, DISK bytes;
# LINE "-" for none.
row() {
  local name="$1" file="$2" setup="$3" lua="$4" memory="$5" disk="$6" line="$7" size=0
  run_row "$name" "$setup" "$lua"
  [ "$file" = "-" ] || size=$(stat -c %s "$GAME/$file")
  local over=$((PEAK - BASELINE)) logged="-"
  [ "$line" = "-" ] || { grep -qxF -- "$line" "$GAME_LOG" && logged="$line" || logged="(missing)"; }
  printf '%-22s %10s %9s %9d MiB %14s  %s\n' "$name" "$size" "$SECONDS_TAKEN" $((PEAK / MIB)) "$INFLATED" "$logged"
  [ "${QM_HOSTILE_REPORT_ONLY:-0}" = 1 ] && return 0
  [ "$over" -le $((memory + SLACK)) ] || fail "$name: the run took $((over / MIB)) MiB over the baseline, more than $(((memory + SLACK) / MIB))"
  [ "$INFLATED" -le "$disk" ] || fail "$name: $INFLATED bytes inflated, more than $disk"
  [ "$line" = "-" ] || expect_line "$line"
}

run_row baseline "" ""
BASELINE=$PEAK
printf '%-22s %10s %9s %9d MiB %14s\n' baseline - "$SECONDS_TAKEN" $((PEAK / MIB)) "$INFLATED"

row "slow MOD sound" slow.mod "\"$TOOLS/hostilefiles\" slow-mod slow.mod" \
  'MM_LoadSound("Slow", "slow.mod") MM_PlaySound("Slow")' 0 0 \
  "LoadSound:  Failed, sound Slow could not be loaded from slow.mod: its song takes more than 131072 ticks to walk -Code: 41-"
row "looping MOD song" loop.mod "\"$TOOLS/hostilefiles\" looping-mod loop.mod" \
  'LoadSong("Loop", "loop.mod") PlayActiveSong()' 0 0 \
  "LoadSong:  Failed, song Loop could not be loaded from loop.mod: its song takes more than 131072 ticks to walk -Code: 41-"
row "missing song" - "" 'LoadSong("None", "none.ogg")' 0 0 \
  "LoadSong:  Failed, song None could not be loaded from none.ogg: it cannot be opened -Code: 2-"
row "grass named 20000x" Data/Maps/Grass.slf "\"$TOOLS/hostilefiles\" grass-map Data/Maps/Grass.slf 20000" \
  'MapM_TransitionMap("Grass")' $((16 * MIB)) 0 \
  "Trying to execute Data/Scripts/Maps/Grass.lua"
row "map with 500 MB tail" Data/Maps/Tail.slf "\"$TOOLS/hostilefiles\" tailed-map Data/Maps/Tail.slf 524288000" \
  'MapM_TransitionMap("Tail")' $((16 * MIB)) 0 \
  "Trying to execute Data/Scripts/Maps/Tail.lua"
row "damaged map" Data/Maps/Cut.slf "\"$TOOLS/hostilefiles\" grass-map Data/Maps/Cut.slf 1 && truncate -s -1 Data/Maps/Cut.slf" \
  'MapM_TransitionMap("Cut")' 0 0 \
  "MapManager:  Warning, isometric map Data/Maps/Cut.slf is damaged: its cells run past the end of the file"
row "2 GiB of nothing" zeros.z "\"$QM_HOSTILECONTAINER\" zeros 2147483648 zeros.z" \
  'EIM_OpenFile("zeros.z") InflatedBytes = TemporaryBytes() EIM_CloseFile()' 0 $MIB -
row "record at 3 GiB" far.z "\"$QM_HOSTILECONTAINER\" far 3221225472 far.z" \
  'EIM_OpenFile("far.z") InflatedBytes = TemporaryBytes() EIM_CloseFile()' 0 $MIB \
  "ExternalImageManager::OpenFile - Warning, far.z inflates to more than 2147483648 bytes"
row "missing container" - "" 'EIM_OpenFile("none.z") EIM_OpenFileUncompressed("none.sif")' 0 0 \
  "ExternalImageManager::OpenFile - Warning, none.z could not be opened"
row "largest image" image.z "\"$QM_HOSTILECONTAINER\" image 16384 image.z" \
  'EIM_OpenFile("image.z") InflatedBytes = TemporaryBytes()
   DL_ExtractBitmap("Huge", "Images", "Hostile", "Files", "Huge") EIM_CloseFile()' \
  $((5 * 512 * MIB)) $((1025 * MIB)) -
row "font registered 5000x" System.ttf "" \
  'for i = 1, 5000 do DL_RegisterFont("System.ttf", "Fonts", "General", "System", "F" .. i) end' \
  $((8 * MIB)) 0 -
row "not a font" junk.ttf "head -c 4096 /dev/urandom >junk.ttf" \
  'DL_RegisterFont("junk.ttf", "Fonts", "General", "System", "Junk")' 0 0 \
  "DL_RegisterFont:  Failed, file junk.ttf is not a font"
row "200 MB font" huge.ttf "truncate -s 200000000 huge.ttf" \
  'DL_RegisterFont("huge.ttf", "Fonts", "General", "System", "Huge")' 0 0 \
  "DL_RegisterFont:  Failed, file huge.ttf is larger than 64 MiB"
row "missing font" - "" 'DL_RegisterFont("none.ttf", "Fonts", "General", "System", "None")' 0 0 \
  "DL_RegisterFont:  Failed, file none.ttf could not be opened"
row "20000 x 20000 widget" - "" \
  'GUI_SetActiveObjectList("Base") GUIOL_AddObject("Huge", "GUIWindow") GUIG_SetDimensions(0, 0, 20000, 20000)' \
  0 0 "GUI:  Warning, widget Huge of 20000 x 20000 is past the largest picture (16384), not drawn"
row "1 MB text line" - "" \
  'GUI_SetActiveObjectList("Base") GUIOL_AddObject("Long", "GUITextLine") GUIT_SetString(string.rep("x", 1048576))' \
  0 0 "GUI:  Warning, text line Long of 1048576 characters is too long for a picture (16384 pixels), not drawn"
pass
