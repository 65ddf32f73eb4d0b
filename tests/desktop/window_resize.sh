#!/usr/bin/env bash
# A window resized while the map is open (by the window system, as a
# player dragging its edge would): the frame, the design size and the
# mapping of clicks follow the new size, the map's right-hand buttons move
# to the new right edge, and a click on the first flag still opens its
# launch window.
set -euo pipefail
source "$(dirname "$0")/xwindow.sh" "$1"

xw_start_x 1920x1080
xw_start_game --window 1280x720
xw_skip_splash Return
xw_wait_map
read -r _ _ ww wh <<<"$(xw_geometry)"
[ "$ww x $wh" = "1280 x 720" ] || xw_fail "the window is $ww x $wh, asked for 1280 x 720"
grep -q '^design: 1920x1080$' "$xw_dump" || xw_fail "design $(xw_design) in a 1280x720 window"

# 1800x720 is wider than 7:3: the design is as wide as it gets.
xdotool windowmove "$xw_window" 0 180 windowsize "$xw_window" 1800 720
xw_wait_dump '^design: 2520x1080$' 20
read -r _ _ ww wh <<<"$(xw_geometry)"
[ "$ww x $wh" = "1800 x 720" ] || xw_fail "the window is $ww x $wh after the resize"
xw_fresh_dump
xw_click_first_flag
xw_shot window-resized
# The screens lay themselves out again for the new size.
read -r bx _ <<<"$(xw_node settings)"
[ $((2520 - bx)) -le 120 ] || xw_fail "the map's settings button stayed at $bx, the right edge is now 2520"
echo "resize: design 2520x1080 in 1800x720, settings at the right edge, the flag opens its launch window"
