#!/usr/bin/env bash
# The soak: one process goes round the whole campaign again and again
# (--bot tour: the greedy bot plays each battle on the real battle screen,
# the victory window is left, the map starts the next level), headless,
# and says after each time round how much memory it holds. The first tour
# warms up (pictures, fonts and sounds loaded once, pools at their size);
# from then on the resident memory must stay flat.
#
#   soak.sh PALISADE [TOURS] [LIMIT_KB] [FIRST_TOUR_LIMIT_KB]
#
# Runs TOURS tours after the first (default 1) and fails when the resident
# memory after the last is more than LIMIT_KB (default 5120) above the one
# after the first, or when the game crashes, stops early or hangs. Within
# the first tour, each level may load what it needs once, but the levels'
# pictures must not pile up: from the second battle to the end of the tour
# the memory may grow by FIRST_TOUR_LIMIT_KB (default 32768) at most.
# Prints each tour's line, then the figures:
#
#   soak: 11 tours after the first, 165 battles, rss 164328 kB -> 164980 kB, +652 kB (+4 kB a battle)
#
# Under AddressSanitizer the memory the sanitizer holds back (its
# quarantine, its shadow) says nothing about the game, so only crashes and
# reports count there.
set -uo pipefail
palisade="$1"
tours=${2:-1}
limit=${3:-5120}
first_limit=${4:-32768}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; tail -5 "$work/err" 2>/dev/null; exit 1; }

want=$((tours + 1))
# A tour is about 190,000 frames; the frame limit only stops a run that
# never finishes a tour.
frames=$((want * 400000))
"$palisade" --headless --seed 1 --level 0 --bot tour --frames $frames --save-dir "$work/save" >"$work/out" 2>"$work/err" &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
    if [ "$(grep -c '^tour ' "$work/out")" -ge "$want" ]; then
        kill "$pid"
        wait "$pid" 2>/dev/null
        pid=
        break
    fi
    sleep 1
done
if [ -n "$pid" ]; then
    wait "$pid"
    rc=$?
    pid=
    ((rc > 128)) && fail "the game died of signal $((rc - 128))"
    fail "the game stopped after $(grep -c '^tour ' "$work/out") of $want tours (exit status $rc)"
fi
grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/err" && fail "sanitizer report"
grep '^tour ' "$work/out"

# "tour N: B battles, F frames, rss K kB, heap H kB"
field() { grep '^tour ' "$work/out" | sed -n "$1p" | sed -E "s/.* $2.*/\\1/"; }
first_rss=$(field 1 'rss ([0-9]+) kB')
last_rss=$(field "$want" 'rss ([0-9]+) kB')
second_battle_rss=$(grep '^battle 2:' "$work/out" | sed -E 's/.* rss ([0-9]+) kB.*/\1/')
first_battles=$(field 1 '([0-9]+) battles,')
last_battles=$(field "$want" '([0-9]+) battles,')
battles=$((last_battles - first_battles))
growth=$((last_rss - first_rss))
echo "soak: $tours tours after the first, $battles battles, rss $first_rss kB -> $last_rss kB," \
    "$(printf '%+d' $growth) kB ($(printf '%+d' $((growth / (battles > 0 ? battles : 1)))) kB a battle)"
first_growth=$((first_rss - second_battle_rss))
echo "soak: first tour, rss $second_battle_rss kB after the second battle -> $first_rss kB at its end," \
    "$(printf '%+d' $first_growth) kB"
if ldd "$palisade" 2>/dev/null | grep -q libasan; then
    echo "soak: built with AddressSanitizer, the memory figures are not checked"
    exit 0
fi
((first_growth <= first_limit)) ||
    fail "the resident memory grew by $first_growth kB over the first tour (limit $first_limit kB)"
((growth <= limit)) || fail "the resident memory grew by $growth kB over $tours tours (limit $limit kB)"
