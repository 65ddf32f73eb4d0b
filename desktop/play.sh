#!/bin/sh
# Starts the game for `make play`: in a window when there is a display,
# otherwise a short headless run of the game that says where it got to.
# Usage: desktop/play.sh BUILD_DIR
BUILD_DIR=${1:-build}
GAME="$BUILD_DIR/desktop/palisade"

if [ ! -x "$GAME" ]; then
    echo "play: $GAME is not built; run 'make build' first" >&2
    exit 1
fi

if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
    exec "$GAME"
fi

echo "play: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)."
echo "play: to play in a window, run 'make play' from a desktop session,"
echo "play: or under a virtual display: xvfb-run make play"
echo "play: meanwhile, the game runs headless for 12 seconds of frames (splash, title, campaign map):"
"$GAME" --headless --frames 720 --dump-scene | grep -E "^(palisade|design|scenes):"
