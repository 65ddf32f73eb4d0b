#!/usr/bin/env bash
# F12 in an offscreen window: a PNG of the frame lands in "screenshots" of
# the save folder, named by date and time (a second one in the same second
# gets "-2"), and a note on the screen says where it went. The note shows
# in the last frame's picture, not in the screenshot it reports.
set -euo pipefail
# grep reading all of its input: "grep -q" stops at the first match, and the
# writer before it then dies of a broken pipe, which pipefail takes for a
# failure.
has() { grep "$@" >/dev/null; }
palisade="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
printf 'frame 20 key f12\nframe 21 key f12\n' >"$scratch/keys.txt"
out=$("$palisade" --window 640x360 --frames 40 --seed 1 --save-dir "$scratch/save" --script "$scratch/keys.txt" \
  --screenshot "$scratch/last.png" --dump-scene 2>&1)
shots=$(cd "$scratch/save/screenshots" 2>/dev/null && ls) || fail "no screenshots folder: $out"
[ "$(echo "$shots" | wc -l)" = 2 ] || fail "expected two screenshots, got: $shots"
stamp='palisade-[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}'
first=$(echo "$shots" | grep -vE -- '-2\.png$' | head -1)
echo "$first" | has -E "^$stamp\.png$" || fail "odd name: $first"
# Within one second the second shot is "-2"; across a second it has its own time.
second=$(echo "$shots" | grep -vxF "$first")
[ "$second" = "${first%.png}-2.png" ] || echo "$second" | has -E "^$stamp\.png$" || fail "names: $shots"
for shot in $shots; do
  file="$scratch/save/screenshots/$shot"
  [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$shot is not a PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$file" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = 640 ] && [ "$h" = 360 ] || fail "$shot is ${w}x${h}, the window 640x360"
done
last=$second
echo "$out" | has -E "^overlay:$" || fail "no note over the scene"
echo "$out" | has -F "text=\"Screenshot saved: screenshots/$last\"" ||
  fail "the note does not name the file: $(echo "$out" | grep -A3 '^overlay:')"
echo "screenshot key: $shots"
