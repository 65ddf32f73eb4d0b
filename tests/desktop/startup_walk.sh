#!/usr/bin/env bash
# The road from start-up to a battle, played headless by taps and checked
# through the scene dumps: splash and title lead to the map by themselves,
# a tap on the first flag opens its launch window, "play" there leads
# through the loading scene to the battle. Positions are read from the
# dumps, so the test follows the layouts wherever they put things.
set -euo pipefail
# grep reading all of its input: "grep -q" stops at the first match, and the
# writer before it then dies of a broken pipe, which pipefail takes for a
# failure.
has() { grep "$@" >/dev/null; }
palisade="$1"
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
run() { "$palisade" --headless --seed 1 --save-dir "$save/s" "$@" --dump-scene 2>/dev/null; }
fail() { echo "FAIL: $*"; exit 1; }
# "NAME Class at X,Y" -> "X Y"
position() { grep -E "^ *$1 [A-Za-z]+ at " | head -1 | sed -E 's/.* at (-?[0-9]+),(-?[0-9]+) .*/\1 \2/'; }

map_frame=700
dump=$(run --frames $map_frame)
echo "$dump" | has "^scenes: SplashScene > SmartScene > MapScene$" || fail "no map after the title: $(echo "$dump" | head -3)"
flag=$(echo "$dump" | position level_0)
[ -n "$flag" ] || fail "no flag for level 0"
# The flag's picture stands above its foot, where the position is.
read -r fx fy <<<"$flag"
tap_flag="frame $map_frame tap $fx $((fy + 40))"

rm -rf "$save/s"
dump=$(run --frames $((map_frame + 40)) --script <(echo "$tap_flag"))
echo "$dump" | has -E "^ *- LaunchGameLayer at " || fail "the flag opened no launch window"
echo "$dump" | has "^groups: 2$" || fail "the launch window is not modal"
game=$(echo "$dump" | position game)
[ -n "$game" ] || fail "no play button in the launch window"
read -r gx gy <<<"$game"

rm -rf "$save/s"
script=$(printf '%s\nframe %d tap %d %d\n' "$tap_flag" $((map_frame + 40)) $((gx + 150)) $((gy + 50)))
dump=$(run --frames $((map_frame + 60)) --script <(echo "$script"))
echo "$dump" | has -E "^- LevelLoadingScene " || fail "play did not lead to the loading scene: $(echo "$dump" | grep "^scenes:")"

rm -rf "$save/s"
dump=$(run --frames $((map_frame + 60 + 330)) --script <(echo "$script"))
scenes=$(echo "$dump" | grep "^scenes:")
echo "$scenes" | has -E "^scenes: SplashScene > SmartScene > GameScene$" || fail "unexpected stack: $scenes"
echo "$dump" | has -E "^  [^ ]+ GameLayer " || fail "no battle layer"
echo "$dump" | has -E "LevelLoadingScene" && fail "still loading: $scenes"
echo "startup walk: map, launch window, loading scene, battle"
