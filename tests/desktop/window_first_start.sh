#!/usr/bin/env bash
# The first start in a real window on a bare X server of the given size
# (no window manager, so nobody grants the fullscreen the game asks for;
# with "refusing", root properties claim a manager that handles fullscreen
# and nobody acts on the request, as a manager refusing it would):
# the window covers the screen, the design size follows it (1080 high,
# as wide as the screen's shape allows up to 2520), Space skips the
# splash, the map's settings button sits at the right edge, a click on
# the first flag opens its launch window; F11 makes it a centred window
# in which a click on the settings button opens the settings window; the
# window stored at the end fits the screen.
set -euo pipefail
source "$(dirname "$0")/xwindow.sh" "$1"
size="$2"
read -r sw sh <<<"${size/x/ }"
want_design=$(awk -v w="$sw" -v h="$sh" 'BEGIN {d = int(w / h * 1080 + 0.5); print (d > 2520 ? 2520 : d) "x1080"}')

xw_start_x "$size"
if [ "${3:-}" = refusing ]; then
  xprop -root -f _NET_SUPPORTING_WM_CHECK 32c -set _NET_SUPPORTING_WM_CHECK 1
  xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED _NET_WM_STATE_FULLSCREEN
fi
xw_start_game
xw_skip_splash space
xw_wait_map
xw_fresh_dump
[ "$(xw_geometry)" = "0 0 $sw $sh" ] || xw_fail "the window is $(xw_geometry), not the screen 0 0 $sw $sh"
grep -q "^design: $want_design$" "$xw_dump" || xw_fail "design $(xw_design), expected $want_design"
xw_corner_drawn || xw_fail "the screen's corner is black: the frame does not fill the window"

read -r bx by <<<"$(xw_node settings)"
read -r dw dh <<<"$(xw_design)"
[ $((dw - bx)) -le 120 ] || xw_fail "the settings button is at $bx of $dw design points, not at the right edge"
read -r px py < <(xw_to_screen "$bx" "$by")
[ $((sw - px)) -le 140 ] || xw_fail "the settings button is at pixel $px of $sw, not at the right edge"

xw_click_first_flag
xw_shot "first-start-$size"
xdotool key Escape
xw_wait_dump '^groups: 1$' 10
# F11: back to a window of the first start's size, centred; clicks follow.
xdotool key F11
windowed="$(((sw - 1280) / 2)) $(((sh - 720) / 2)) 1280 720"
xw_until 10 geometry_is "$windowed" || xw_fail "after F11 the window is $(xw_geometry), not $windowed"
xw_fresh_dump
# The screens lay themselves out again for the window's design size.
read -r bx _ <<<"$(xw_node settings)"
read -r dw _ <<<"$(xw_design)"
[ "$bx" -lt "$dw" ] && [ $((dw - bx)) -le 120 ] ||
  xw_fail "after F11 the map's settings button is at $bx, the design is $dw wide (the map kept its old layout)"
xw_click_node settings
xw_wait_dump '^ *- SettingsLayer at ' 10
xw_quit_game

read -r x y w h <<<"$(xw_stored_placement)"
[ -n "$h" ] || xw_fail "no window placement stored"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] ||
  xw_fail "the stored window $w x $h at +$x+$y does not fit the $size screen"
echo "first start on $size: window covers the screen, design $want_design, flag and settings open their windows"
