#!/usr/bin/env bash
# Map -> encyclopaedia -> an entry, played headless by taps and checked
# through the scene dumps: the map's red book opens the book as a modal
# window with the towers and the enemies listed, a tap on an entry opens
# its page (a fresh save has met nothing: the page is the locked one),
# and the back key closes the book. Positions come from the dumps.
set -euo pipefail
# grep reading all of its input: "grep -q" stops at the first match, and the
# writer before it then dies of a broken pipe, which pipefail takes for a
# failure.
has() { grep "$@" >/dev/null; }
palisade="$1"
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
run() { rm -rf "$save/s"; "$palisade" --headless --seed 1 --save-dir "$save/s" "$@" --dump-scene 2>/dev/null; }
fail() { echo "FAIL: $*"; echo "${dump:-}" | grep -E "^(scenes|groups)|WikiLayer|kxMenuItem" | head -40; exit 1; }
# "NAME Class at X,Y" -> "X Y"
position() { grep -E "^ *$1 [A-Za-z]+ at " | head -1 | sed -E 's/.* at (-?[0-9]+),(-?[0-9]+) .*/\1 \2/'; }
# The middle of a menu item: where its own picture is drawn.
middle() { grep -A1 -E "^ *$1 kxMenuItem at " | position normal; }
book() { sed -n '/ WikiLayer at /,$p'; }

map_frame=700
dump=$(run --frames $map_frame)
read -r bx by <<<"$(echo "$dump" | middle wiki)"
[ -n "${bx:-}" ] || fail "no red book on the map"
open="frame $map_frame tap $bx $by"

dump=$(run --frames $((map_frame + 20)) --script <(echo "$open"))
echo "$dump" | has -E "^  wiki WikiLayer at " || fail "the red book opened no encyclopaedia"
echo "$dump" | has "^groups: 2$" || fail "the encyclopaedia is not modal"
for entry in arrow cannon creep_runner creep_scout; do
    echo "$dump" | book | has -E "^ *$entry kxMenuItem at " || fail "no entry for $entry"
done
echo "$dump" | book | has -E 'title Text at .*text="Not met yet"' || fail "a fresh save shows a page that is not locked"
read -r ex ey <<<"$(echo "$dump" | book | middle creep_scout)"

script=$(printf '%s\nframe %d tap %d %d\n' "$open" $((map_frame + 20)) "$ex" "$ey")
dump=$(run --frames $((map_frame + 30)) --script <(echo "$script"))
echo "$dump" | book | grep -A2 -E "^ *creep_scout kxMenuItem at " | has -E "selected Sprite at .* visible" ||
    fail "the tapped entry is not the open one"
echo "$dump" | book | grep -A2 -E "^ *arrow kxMenuItem at " | has -E "selected Sprite at .* hidden" ||
    fail "the first entry stays marked"

script=$(printf '%s\nframe %d key escape\n' "$script" $((map_frame + 30)))
dump=$(run --frames $((map_frame + 40)) --script <(echo "$script"))
echo "$dump" | has "^groups: 1$" || fail "the back key left the encyclopaedia open"
echo "$dump" | has -E " WikiLayer at " && fail "the encyclopaedia is still there"
echo "wiki walk: map, encyclopaedia, an entry, back"
