# Helpers for the real-window tests, sourced by tests/desktop/window_*.sh:
# an X server of its own (Xvfb on the first free display from :150 up),
# optionally a window manager (openbox), the game in a real window with
# its scene dump kept in a file (--dump-scene-to), real mouse and key
# events (xdotool) and screenshots of the screen (import). Every wait has a
# time limit, and the game, the window manager and the server are stopped
# on exit, however the test ends.
#
#   source tests/desktop/xwindow.sh "$palisade"
#   xw_start_x 1920x1080
#   xw_start_game
#   xw_wait_dump '^scenes: SplashScene > SmartScene > MapScene$' 60
#   xw_click_node level_0 0 40
#
# Exit code 77 (the test is skipped) when a needed program is missing.

xw_palisade="$1"
xw_scratch=$(mktemp -d)
xw_dump="$xw_scratch/scene.txt"
xw_save="$xw_scratch/save"
xw_log="$xw_scratch/game.log"
xw_x_pid="" xw_wm_pid="" xw_game_pid="" xw_window=""
export DISPLAY=""
# The tests around them render offscreen; these need the real X driver.
unset SDL_VIDEODRIVER
: "${SDL_AUDIODRIVER:=dummy}"
export SDL_AUDIODRIVER

xw_stop() {
  local pid
  for pid in "$xw_game_pid" "$xw_wm_pid" "$xw_x_pid"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  xw_game_pid="" xw_wm_pid="" xw_x_pid=""
}
xw_cleanup() {
  xw_stop
  rm -rf "$xw_scratch"
}
trap xw_cleanup EXIT
# A command that fails outside a check says which, then fails the test.
set -E
trap 'xw_fail "line $LINENO of $(basename "${BASH_SOURCE[0]}"): \"$BASH_COMMAND\" failed"' ERR

xw_fail() {
  echo "FAIL: $*"
  if [ -f "$xw_dump" ]; then echo "--- last scene dump:"; head -20 "$xw_dump"; fi
  if [ -f "$xw_log" ]; then echo "--- game log:"; grep -v "cannot load xmlfile" "$xw_log" | tail -20; fi
  # Where the screen was, for a look.
  if [ -n "$DISPLAY" ] && [ -n "${XW_SHOTS:-}" ]; then import -window root "$XW_SHOTS/failed-$(basename "$0" .sh).png" 2>/dev/null || true; fi
  exit 1
}

for tool in Xvfb xdotool xwininfo xprop import od awk; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (make test installs it)"; exit 77; }
done

# Waits until a command succeeds, for at most SECONDS (whole seconds); a
# command that returns 2 says it never will.
xw_until() {
  local seconds="$1"; shift
  local end=$(( $(date +%s%N) + ${seconds%.*} * 1000000000 ))
  local rc
  while true; do
    rc=0
    "$@" 2>/dev/null || rc=$?
    [ "$rc" = 0 ] && return 0
    [ "$rc" = 2 ] && return 1
    [ "$(date +%s%N)" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# An X server of the given size on a display nobody uses.
xw_start_x() {
  local size="$1" n
  for n in $(seq 150 250); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset >"$xw_scratch/xvfb.log" 2>&1 &
    xw_x_pid=$!
    export DISPLAY=":$n"
    if xw_until 15 x_ready "$n"; then return 0; fi
    # Taken by a server that started at the same moment: try the next.
    kill "$xw_x_pid" 2>/dev/null || true
    wait "$xw_x_pid" 2>/dev/null || true
    xw_x_pid="" DISPLAY=""
  done
  xw_fail "no X display could be started"
}
# Ours once the display's lock names our server and it answers; a server
# that lost the race for the number ends, and then the wait gives up.
x_ready() {
  kill -0 "$xw_x_pid" || return 2
  [ "$(tr -d ' \n' <"/tmp/.X$1-lock")" = "$xw_x_pid" ] && xdotool getdisplaygeometry >/dev/null
}

# openbox as the window manager; ready once it has announced itself.
xw_start_wm() {
  command -v openbox >/dev/null || { echo "SKIP: openbox is not installed (make test installs it)"; exit 77; }
  HOME="$xw_scratch" openbox >"$xw_scratch/wm.log" 2>&1 &
  xw_wm_pid=$!
  xw_until 15 wm_ready || xw_fail "openbox did not start: $(cat "$xw_scratch/wm.log")"
}
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep "window id" >/dev/null; }

# The game in a real window with the given extra flags, its dump kept in
# $xw_dump; waits for its window to show.
xw_start_game() {
  rm -f "$xw_dump"
  "$xw_palisade" --save-dir "$xw_save" --seed 1 --dump-scene-to "$xw_dump" --log-level info --log "$xw_log" "$@" \
    >>"$xw_scratch/game.out" 2>&1 &
  xw_game_pid=$!
  xw_window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Palisade$' 2>/dev/null | head -1)
  [ -n "$xw_window" ] || xw_fail "the game's window did not show"
}

# Ends the game as the window system would (SDL turns SIGTERM into a quit),
# so it stores its window and exits normally.
xw_quit_game() {
  [ -n "$xw_game_pid" ] || return 0
  kill -TERM "$xw_game_pid" 2>/dev/null || true
  local rc=0
  for _ in $(seq 300); do kill -0 "$xw_game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$xw_game_pid" 2>/dev/null && xw_fail "the game did not quit"
  wait "$xw_game_pid" || rc=$?
  xw_game_pid=""
  [ "$rc" = 0 ] || xw_fail "the game exited with $rc"
}

# Waits for a line of the dump matching the extended regex.
xw_wait_dump() {
  local regex="$1" seconds="${2:-30}"
  xw_until "$seconds" dump_has "$regex" || xw_fail "no '$regex' in the scene within $seconds s"
}
dump_has() {
  [ -n "$xw_game_pid" ] && ! kill -0 "$xw_game_pid" 2>/dev/null && xw_fail "the game ended early"
  [ -f "$xw_dump" ] && grep -qE "$1" "$xw_dump"
}
# Waits for the next dump after now (a state after the last event).
xw_fresh_dump() {
  local before
  before=$(stat -c "%i %.9Y" "$xw_dump" 2>/dev/null || echo none)
  xw_until 10 dump_newer "$before" || xw_fail "the scene dump is not renewed"
}
dump_newer() { [ "$(stat -c "%i %.9Y" "$xw_dump")" != "$1" ]; }

# "W H" of the design size, and of the window's inside with its top left.
xw_design() { sed -nE 's/^design: ([0-9]+)x([0-9]+)$/\1 \2/p' "$xw_dump" | head -1; }
xw_geometry() {
  xwininfo -id "$xw_window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}
geometry_is() { [ "$(xw_geometry)" = "$1" ]; }
# "X Y" in design points of the first node of that name in the dump.
xw_node() {
  { grep -E "^ *$1 [A-Za-z]+ at " "$xw_dump" || true; } | head -1 | sed -E 's/.* at (-?[0-9]+),(-?[0-9]+) .*/\1 \2/'
}

# Screen pixels of a design point: the frame is the window's inside, the
# design area scaled into it whole and centred (show-all), y up.
xw_to_screen() {
  local dx="$1" dy="$2" wx wy ww wh dw dh
  read -r wx wy ww wh < <(xw_geometry)
  read -r dw dh < <(xw_design)
  awk -v dx="$dx" -v dy="$dy" -v wx="$wx" -v wy="$wy" -v ww="$ww" -v wh="$wh" -v dw="$dw" -v dh="$dh" 'BEGIN {
    s = ww / dw; if (wh / dh < s) s = wh / dh
    printf "%d %d\n", wx + (ww - dw * s) / 2 + dx * s, wy + (wh - dh * s) / 2 + (dh - dy) * s }'
}

# A real click on a design point, and on a node of the dump (offset in
# design points).
xw_click_at() {
  local sx sy
  read -r sx sy < <(xw_to_screen "$1" "$2")
  xdotool mousemove "$sx" "$sy" sleep 0.15 mousedown 1 sleep 0.1 mouseup 1
}
xw_click_node() {
  local at
  xw_wait_dump "^ *$1 [A-Za-z]+ at " 10
  at=$(xw_node "$1")
  [ -n "$at" ] || xw_fail "no node '$1' in the scene"
  read -r nx ny <<<"$at"
  xw_click_at $((nx + ${2:-0})) $((ny + ${3:-0}))
}

# Skips the splash with a key (space, Return, Escape) or "click", and
# checks that the title came at once: on their own the pictures take
# eight seconds.
xw_skip_splash() {
  xw_wait_dump '^scenes: SplashScene$' 60
  if [ "$1" = click ]; then
    xw_click_at 100 100
  else
    xdotool mousemove --window "$xw_window" 40 40 sleep 0.1 key "$1"
  fi
  xw_until 4 dump_has '^scenes: SplashScene > SmartScene' || xw_fail "$1 did not skip the splash"
}

# The largest sample (16-bit, any channel) of the disk audio driver's file
# from byte offset on, over that many bytes; waits for them to be written.
xw_audio_peak() {
  local file="$1" offset="$2" bytes="$3"
  xw_until 30 audio_written "$file" $((offset + bytes)) || xw_fail "the audio device wrote no sound file"
  # od reads the span itself: "head" ending a pipe early would leave the
  # writer before it dead of a broken pipe, which pipefail takes for a failure.
  od -An -v -td2 -w2 -j "$offset" -N "$bytes" "$file" |
    awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}'
}
audio_written() { [ "$(stat -c %s "$1")" -ge "$2" ]; }
xw_size() { stat -c %s "$1"; }

# A stored window placement "X Y W H" from the save folder.
xw_stored_placement() {
  local f="$xw_save/UserDefault.xml" k out=""
  for k in window_x window_y window_width window_height; do
    out="$out $(sed -nE "s/.*key=\"$k\" value=\"(-?[0-9]+)\".*/\1/p" "$f")"
  done
  echo $out
}

# The screen's top left corner is drawn by the game, not left black.
xw_corner_drawn() {
  local peak
  peak=$(import -window root -crop 48x48+0+0 +repage rgb:- 2>/dev/null | od -An -v -tu1 |
    awk '{for (i = 1; i <= NF; ++i) if ($i > m) m = $i} END {print m + 0}')
  [ "$peak" -gt 16 ]
}

xw_shot() { [ -n "${XW_SHOTS:-}" ] && mkdir -p "$XW_SHOTS" && import -window root "$XW_SHOTS/$1.png" 2>/dev/null || true; }

# The campaign map, built: its flags and buttons are in the dump.
xw_wait_map() {
  xw_wait_dump '^scenes: SplashScene > SmartScene > MapScene$' 90
  xw_wait_dump '^ *level_0 [A-Za-z]+ at ' 20
  xw_wait_dump '^ *settings [A-Za-z]+ at ' 20
}

# The first campaign flag: its picture stands above its foot.
xw_click_first_flag() {
  xw_click_node level_0 0 40
  xw_wait_dump '^ *- LaunchGameLayer at ' 20
}

# The window manager's state of the game's window.
fullscreen_state() { xprop -id "$xw_window" _NET_WM_STATE | grep _NET_WM_STATE_FULLSCREEN >/dev/null; }
not_fullscreen() { ! fullscreen_state; }
