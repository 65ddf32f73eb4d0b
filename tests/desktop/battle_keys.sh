#!/usr/bin/env bash
# The battle's keys reach what the taps on their buttons do, played headless
# on level 1 and checked through the scene dumps and the battle money:
# Space calls the wave (with the bonus a tap on its icon pays), P and
# Escape pause, 1 and 2 set the speed, the digits pick a tower in the build
# menu in the order shown and Enter builds it.
set -euo pipefail
# grep reading all of its input: "grep -q" stops at the first match, and the
# writer before it then dies of a broken pipe, which pipefail takes for a
# failure.
has() { grep "$@" >/dev/null; }
palisade="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# run FRAMES SCRIPT [more flags]: the dump after FRAMES frames of a fresh save.
run() {
  local frames="$1" script="$2"
  shift 2
  rm -rf "$scratch/save"
  printf "$script" >"$scratch/script.txt"
  "$palisade" --headless --level 1 --seed 1 --save-dir "$scratch/save" --frames "$frames" \
    --script "$scratch/script.txt" "$@" --dump-scene 2>/dev/null
}
text() { grep -E "^ *$1 Text " | head -1 | sed -E 's/.*text="([^"]*)".*/\1/'; }
position() { grep -E "^ *$1 [A-Za-z]+ at " | head -1 | sed -E 's/.* at (-?[0-9]+),(-?[0-9]+) .*/\1 \2/'; }
first_creep() { grep -E "^ *creep_[a-z]+ UnitWithFadeEffects at " | head -1 | sed -E 's/.* at (-?[0-9]+,-?[0-9]+) .*/\1/'; }

# Space calls the first wave, which waits for the player.
[ "$(run 520 "" | text waves)" = "0/9" ] || fail "the first wave started by itself"
dump=$(run 520 "frame 400 key space\n")
[ "$(echo "$dump" | text waves)" = "1/9" ] || fail "Space did not call the first wave"

# The second wave's icon shows after the cooldown (5 s in this copy of the
# level); calling it early pays for the countdown left, by key as by tap.
mkdir -p "$scratch/mod/ini/maps"
sed 's/wave_cooldown="15"/wave_cooldown="5"/' "$(dirname "$palisade")/../data/ini/maps/map1.xml" >"$scratch/mod/ini/maps/map1.xml"
dump=$(run 1500 "frame 400 key space\n" --overlay "$scratch/mod")
echo "$dump" | has -E "^ *waveicon WaveIcon at .* visible" || fail "no wave icon at frame 1500"
base=$(echo "$dump" | text gold)
read -r ix iy <<<"$(echo "$dump" | position waveicon)"
by_key=$(run 1520 "frame 400 key space\nframe 1500 key space\n" --overlay "$scratch/mod")
by_tap=$(run 1520 "frame 400 key space\nframe 1500 tap $ix $iy\n" --overlay "$scratch/mod")
[ "$(echo "$by_key" | text waves)" = "2/9" ] || fail "Space did not call the second wave"
[ "$(echo "$by_key" | text gold)" = "$(echo "$by_tap" | text gold)" ] ||
  fail "Space paid $(echo "$by_key" | text gold), the tap $(echo "$by_tap" | text gold)"
[ "$(echo "$by_key" | text gold)" -gt "$base" ] || fail "no early-call bonus over $base"

# P pauses the battle (the creeps stand still), Escape too; P then Escape
# pauses and resumes.
walking=$(run 600 "frame 400 key space\n" | first_creep)
[ "$(run 700 "frame 400 key space\n" | first_creep)" != "$walking" ] || fail "the creeps do not walk"
[ "$(run 700 "frame 400 key space\nframe 600 key p\n" | first_creep)" = "$walking" ] || fail "P did not pause"
[ "$(run 700 "frame 400 key space\nframe 600 key escape\n" | first_creep)" = "$walking" ] || fail "Escape did not pause"
[ "$(run 700 "frame 400 key space\nframe 600 key p\nframe 601 key escape\n" | first_creep)" != "$walking" ] ||
  fail "Escape did not resume"

# 2 is double speed, 1 normal again: the speed buttons swap.
dump=$(run 410 "frame 400 key 2\n")
echo "$dump" | has -E "^ *timenorm kxMenuItem .* visible" || fail "2 did not set double speed"
dump=$(run 410 "frame 400 key 2\nframe 405 key 1\n")
echo "$dump" | has -E "^ *timefast kxMenuItem .* visible" || fail "1 did not set normal speed"

# A tap on a place opens the build menu; 2 picks its second tower (reading
# order: the cannon) and Enter builds it, for the money the taps take.
read -r px py <<<"$(run 500 "" | position p2)"
open="frame 500 tap $px $py\n"
dump=$(run 540 "$open")
money=$(echo "$dump" | text gold)
read -r cx cy <<<"$(echo "$dump" | position cannon)"
by_key=$(run 560 "${open}frame 540 key 2\nframe 545 key enter\n")
by_tap=$(run 560 "${open}frame 540 tap $cx $cy\nframe 545 tap $cx $cy\n")
echo "$by_key" | has -E "^ *p2 Unit at " || fail "2 and Enter built no tower on p2"
echo "$by_key" | has -E "image=units::towers/cannon1.png" || fail "2 did not pick the cannon"
[ "$(echo "$by_key" | text gold)" = "$(echo "$by_tap" | text gold)" ] ||
  fail "the keys left $(echo "$by_key" | text gold), the taps $(echo "$by_tap" | text gold)"
[ "$(echo "$by_key" | text gold)" -lt "$money" ] || fail "building cost nothing"
# Escape closes the open menu instead of pausing.
dump=$(run 620 "${open}frame 560 key escape\n")
echo "$dump" | has -E "^ *menucreatetower MenuCreateTower .* hidden" || fail "Escape left the build menu open"
echo "battle keys: wave call and bonus, pause, speed, tower picking"
