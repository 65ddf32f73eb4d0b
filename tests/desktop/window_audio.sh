#!/usr/bin/env bash
# Sound reaches the audio device: under SDL's disk driver the game writes
# what it plays to a file. The title's music is not silence; after
# "music_enabled" and "sound_enabled" are switched off by real clicks in
# the map's settings window, what follows is silence. Escape skips the
# splash (it does not ask to quit there).
set -euo pipefail
export SDL_AUDIODRIVER=disk
source "$(dirname "$0")/xwindow.sh" "$1"
audio="$xw_scratch/audio.raw"
export SDL_DISKAUDIOFILE="$audio"
second=$((44100 * 2 * 2))  # 16-bit stereo at 44.1 kHz

xw_start_x 1920x1080
xw_start_game
grep -q "audio: disk driver" "$xw_log" || xw_fail "the game did not open the audio device"
xw_skip_splash Escape
from=$(xw_size "$audio")
peak=$(xw_audio_peak "$audio" "$from" "$second")
[ "$peak" -gt 500 ] || xw_fail "the title's music is silent (peak $peak)"

xw_wait_map
xw_click_node settings
xw_wait_dump '^ *- SettingsLayer at ' 10
xw_fresh_dump
xw_click_node music_on
xw_wait_dump '^ *music_off kxMenuItem .* visible' 10
xw_click_node sound_on
xw_wait_dump '^ *sound_off kxMenuItem .* visible' 10
# What the device had queued before the clicks plays out first.
sleep 0.5
from=$(xw_size "$audio")
quiet=$(xw_audio_peak "$audio" "$from" $((second * 2)))
[ "$quiet" -le 2 ] || xw_fail "sound after music and sound were switched off (peak $quiet)"
echo "audio: title music peak $peak, silence (peak $quiet) with music and sound off"
