#!/usr/bin/env bash
# The widgets sit below the GUI manager: they act on the GUIContext they are handed, so no widget
# file (the header and source of GUIBaseObject and of every class derived from it, in src/gui) nor
# the context's own pair includes "gui/GUIManager.h" or reaches gGUIManager.
# Usage: widgets_below_manager.sh <source dir>
set -u
gui="${1:?source dir}/src/gui"

# The widget classes: GUIBaseObject and, until nothing more joins, every class of a header of
# src/gui that derives from one of them.
widgets=" GUIBaseObject "
while :; do
  added=0
  while IFS=' ' read -r name base; do
    if [[ "$widgets" == *" $base "* && "$widgets" != *" $name "* ]]; then
      widgets+="$name "
      added=1
    fi
  done < <(sed -nE 's/^class ([A-Za-z0-9_]+)( final)? : public ([A-Za-z0-9_]+).*/\1 \3/p' "$gui"/*.h)
  [ "$added" -eq 0 ] && break
done

faults=0
checked=0
for name in $widgets GUIContext; do
  for file in "$gui/$name.h" "$gui/$name.cpp"; do
    [ -f "$file" ] || continue
    checked=$((checked + 1))
    while IFS= read -r hit; do
      echo "src/gui/${file##*/}:$hit"
      faults=$((faults + 1))
    done < <(grep -nE '#[[:space:]]*include[[:space:]]*"gui/GUIManager\.h"|\bgGUIManager\b' "$file")
  done
done

if [ "$checked" -lt 2 ]; then
  echo "no widget files found under $gui"
  exit 1
fi
if [ "$faults" -gt 0 ]; then
  echo "$faults line(s) of widget files reach the GUI manager"
  exit 1
fi
echo "no widget file reaches the GUI manager ($checked files)"
