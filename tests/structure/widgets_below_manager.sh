#!/usr/bin/env bash
# The widgets sit below the GUI manager: they act on the GUIContext they are handed, so no widget
# file (the header and source of GUIBaseObject and of every class derived from it, wherever they are
# under src/gui, and every other file of src/gui/widgets but the script bindings, *Script.h and
# *Script.cpp, which reach the manager by design) nor the context's own pair includes
# "gui/GUIManager.h" or reaches gGUIManager.
# Usage: widgets_below_manager.sh <source dir>
set -u
root="${1:?source dir}"
gui="$root/src/gui"

# The widget classes: GUIBaseObject and, until nothing more joins, every class of a header under
# src/gui that derives from one of them.
widgets=" GUIBaseObject "
while :; do
  added=0
  while IFS=' ' read -r name base; do
    if [[ "$widgets" == *" $base "* && "$widgets" != *" $name "* ]]; then
      widgets+="$name "
      added=1
    fi
  done < <(find "$gui" -name '*.h' -print0 | xargs -0 sed -nE \
             's/^class ([A-Za-z0-9_]+)( final)? : public ([A-Za-z0-9_]+).*/\1 \3/p')
  [ "$added" -eq 0 ] && break
done

names=()
for name in $widgets GUIContext; do names+=(-name "$name.h" -o -name "$name.cpp" -o); done
files=$( (find "$gui" -type f \( "${names[@]}" -false \)
          find "$gui/widgets" -type f \( -name '*.h' -o -name '*.cpp' \) \
            ! -name '*Script.h' ! -name '*Script.cpp') 2>/dev/null | sort -u)

faults=0
checked=0
for file in $files; do
  checked=$((checked + 1))
  while IFS= read -r hit; do
    echo "${file#"$root"/}:$hit"
    faults=$((faults + 1))
  done < <(grep -nE '#[[:space:]]*include[[:space:]]*"gui/GUIManager\.h"|\bgGUIManager\b' "$file")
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
