#!/usr/bin/env bash
# Under a window manager (openbox) that grants fullscreen: the first start
# is fullscreen, a click skips the splash, a click on the first flag opens
# its launch window; F11 makes it a window and the map's screen-mode
# button shows that at once. Restarted twice as a window, it opens where
# it was closed, not lower by its title bar each time.
set -euo pipefail
source "$(dirname "$0")/xwindow.sh" "$1"

xw_start_x 1920x1080
xw_start_wm
xw_start_game
xw_until 10 fullscreen_state || xw_fail "openbox did not make the window fullscreen"
xw_skip_splash click
xw_wait_map
xw_fresh_dump
[ "$(xw_geometry)" = "0 0 1920 1080" ] || xw_fail "fullscreen window at $(xw_geometry)"
xw_click_first_flag
xdotool key Escape
xw_wait_dump '^groups: 1$' 10
grep -qE '^ *icon Sprite .* image=images::ui/icon_fullscreen_on.png' "$xw_dump" || xw_fail "the screen-mode button does not show fullscreen"
xdotool key F11
xw_wait_dump '^ *icon Sprite .* image=images::ui/icon_fullscreen_off.png' 10
xw_until 10 not_fullscreen || xw_fail "F11 left the window fullscreen"
xw_quit_game
first=$(xw_stored_placement)

for run in 2 3; do
  xw_start_game
  xw_wait_dump '^scenes: SplashScene' 60
  sleep 0.5
  xw_quit_game
  now=$(xw_stored_placement)
  [ "$now" = "$first" ] || xw_fail "run $run stored the window at $now, the first at $first"
done
echo "window manager: fullscreen granted, F11 to a window with the button following, placement kept ($first)"
