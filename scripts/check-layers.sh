#!/usr/bin/env bash
# Checks that includes between the game folders run one way, down the order in docs/LAYERS.md,
# and that no header include circle exists. Prints the counts; exits 1 on any finding that is not
# one of the known exceptions listed in docs/LAYERS.md.
set -euo pipefail
cd "$(dirname "$0")/.."

# The order: the numbered list of `folder` names in docs/LAYERS.md, bottom first.
mapfile -t order < <(sed -n 's/^[0-9]\+\. `\([a-z]*\)`.*/\1/p' docs/LAYERS.md)
if [ "${#order[@]}" -eq 0 ]; then
    echo "check-layers: no folder order found in docs/LAYERS.md" >&2
    exit 2
fi
for dir in src/*/; do
    dir=$(basename "$dir")
    [ "$dir" = host ] && continue
    if ! printf '%s\n' "${order[@]}" | grep -qx "$dir"; then
        echo "check-layers: src/$dir is not in the order of docs/LAYERS.md" >&2
        exit 2
    fi
done

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
# One line per include of another game folder: file, line, included path.
folders=()
for dir in "${order[@]}"; do [ -d "src/$dir" ] && folders+=("src/$dir"); done
grep -rn --include='*.h' --include='*.cpp' '^#include "[a-z]*/' "${folders[@]}" |
    sed 's/^\([^:]*\):\([0-9]*\):#include "\([^"]*\)".*/\1 \2 \3/' | sort -k1,1 -k2,2n >"$edges" || true

# Known exceptions: "- `src/a/File.cpp` includes `b/Other.h`" lines of docs/LAYERS.md.
known=$(sed -n 's/^- `\(src\/[^`]*\)` includes `\([^`]*\)`.*/\1 \2/p' docs/LAYERS.md)
isKnown() { printf '%s\n' "$known" | grep -qxF "$1 $2"; }

declare -A ranks
for i in "${!order[@]}"; do ranks[${order[$i]}]=$i; done

upward=0
knownUpward=0
while read -r file line path; do
    from=${file#src/}
    from=${from%%/*}
    to=${path%%/*}
    [ "$to" = host ] || [ "$to" = "$from" ] && continue
    if [ -z "${ranks[$to]+x}" ]; then continue; fi
    if [ "${ranks[$to]}" -gt "${ranks[$from]}" ]; then
        if isKnown "$file" "$path"; then
            knownUpward=$((knownUpward + 1))
        else
            echo "runs back up: $file:$line includes $path ($from is below $to)"
            upward=$((upward + 1))
        fi
    fi
done <"$edges"

# Circles: header includes between game files, and the folders' include graph without the known
# exceptions (with them, the circles they make are counted apart).
loops() { tsort 2>&1 >/dev/null | grep -c 'input contains a loop' || true; }
fileEdges() { awk '$3 !~ /^host\// { print $1, "src/" $3 }' "$edges"; }
folderEdges() {
    while read -r file line path; do
        if [ "$1" = new ] && isKnown "$file" "$path"; then continue; fi
        from=${file#src/}
        from=${from%%/*}
        to=${path%%/*}
        if [ "$to" != host ] && [ "$to" != "$from" ]; then echo "$from $to"; fi
    done <"$edges" | sort -u
}
fileCircles=$(fileEdges | loops)
folderCircles=$(folderEdges new | loops)
knownCircles=$(($(folderEdges all | loops) - folderCircles))
circles=$((fileCircles + folderCircles))
if [ "$circles" -gt 0 ]; then
    fileEdges | tsort 2>&1 >/dev/null | sed 's/^tsort: /circle: /' || true
    folderEdges new | tsort 2>&1 >/dev/null | sed 's/^tsort: /folder circle: /' || true
fi

echo "includes that run back up: $upward (known exceptions: $knownUpward)"
echo "circles: $circles (files $fileCircles, folders $folderCircles; through known exceptions: $knownCircles)"
[ "$upward" -eq 0 ] && [ "$circles" -eq 0 ]
