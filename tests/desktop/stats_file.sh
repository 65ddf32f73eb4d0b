#!/usr/bin/env bash
# `palisade --stats FILE`: a purchase in the item shop, made by taps, is
# written to FILE as one JSON line, and a second run adds to the file.
# Positions are read from the scene dumps.
set -euo pipefail
palisade="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
position() { grep -E "^ *$1 [A-Za-z]+ at " | head -1 | sed -E 's/.* at (-?[0-9]+),(-?[0-9]+) .*/\1 \2/'; }
run() { rm -rf "$work/save"; "$palisade" --headless --seed 1 --save-dir "$work/save" --stats "$work/stats.jsonl" "$@" 2>/dev/null; }

map_frame=700
read -r sx sy <<<"$(run --frames $map_frame --dump-scene | position itemshop)"
[ -n "${sx:-}" ] || fail "no item shop button on the map"
read -r bx by <<<"$(run --frames $((map_frame + 40)) --dump-scene --script <(echo "frame $map_frame tap $sx $sy") |
                    position bonusitem_bomb_buy)"
[ -n "${bx:-}" ] || fail "the item shop did not open"
: >"$work/stats.jsonl"
script=$(printf 'frame %d tap %d %d\nframe %d tap %d %d\n' $map_frame "$sx" "$sy" $((map_frame + 40)) "$bx" "$by")
run --frames $((map_frame + 60)) --script <(echo "$script") >/dev/null
run --frames $((map_frame + 60)) --script <(echo "$script") >/dev/null
buys=$(grep -c '"event":"shop_item_buy","params":{"item":"bonusitem_bomb"}}$' "$work/stats.jsonl" || true)
[ "$buys" = 2 ] || fail "expected two purchase lines, got: $(cat "$work/stats.jsonl")"
grep -qE '^\{"time":[0-9]+,"event":' "$work/stats.jsonl" || fail "lines do not start with the time"
echo "ok"
