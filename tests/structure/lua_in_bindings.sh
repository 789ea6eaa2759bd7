#!/usr/bin/env bash
# Lua stays in the binding files: a header under src/ that brings in Lua's headers, itself or
# through the headers it includes, is the script kit's (core/script/ScriptCall.h) or a binding
# header (a name ending in "Script.h"). The C++ face of every module carries no Lua.
# Usage: lua_in_bindings.sh <source dir>
set -u
src="${1:?source dir}/src"
cd "$src" || exit 1

# The headers that bring Lua in: those including one of Lua's, then, until nothing more joins,
# those including one of them.
luaHeaders=" "
while IFS= read -r file; do luaHeaders+="$file "; done < <(
  grep -lE '#[[:space:]]*include[[:space:]]*<(lua\.hpp|lua\.h|lauxlib\.h|lualib\.h)>' \
    $(find . -name '*.h' | sed 's|^\./||'))
while :; do
  added=0
  while IFS= read -r header; do
    while IFS= read -r file; do
      file="${file#./}"
      if [[ "$luaHeaders" != *" $file "* ]]; then
        luaHeaders+="$file "
        added=1
      fi
    done < <(grep -lF "#include \"$header\"" $(find . -name '*.h'))
  done < <(tr ' ' '\n' <<<"$luaHeaders" | sed '/^$/d')
  [ "$added" -eq 0 ] && break
done

faults=0
for file in $luaHeaders; do
  case "$file" in
    core/script/ScriptCall.h | *Script.h) ;;
    *)
      echo "src/$file brings Lua in"
      faults=$((faults + 1))
      ;;
  esac
done

if [[ "$luaHeaders" != *" core/script/ScriptCall.h "* ]]; then
  echo "core/script/ScriptCall.h no longer includes Lua: the check finds nothing"
  exit 1
fi
if [ "$faults" -gt 0 ]; then
  echo "$faults header(s) outside the bindings bring Lua in"
  exit 1
fi
echo "Lua stays in the binding headers ($(wc -w <<<"$luaHeaders") headers)"
