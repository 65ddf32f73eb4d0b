#!/usr/bin/env bash
# The monkey test: the game run headless under random input (--monkey SEED)
# for a number of seeds, each from an empty save folder. Every third seed
# starts in a battle (--level, now and then in hard mode) so the battle
# screen gets its share; the others start at the publisher's splash and
# find their way through the title, the map and its windows by themselves.
#
# A run that ends early (the monkey quit through the exit dialog) goes on
# with the next seed on the same save folder until its frames are used up,
# so the game also starts again from every kind of save the monkey leaves.
#
# A session is a finding when the program crashes or is killed by a signal,
# exits with an error, prints a sanitizer report, does not finish within
# MONKEY_TIMEOUT seconds (a hang), or leaves a save that no longer reads
# (palisade-tool cat).
#
#   monkey.sh PALISADE PALISADE_TOOL
#   MONKEY_RUNS=400 MONKEY_FRAMES=20000 MONKEY_JOBS=6 monkey.sh ...
#
# MONKEY_RUNS (default 6), MONKEY_FRAMES per run (3000), MONKEY_FIRST_SEED
# (1), MONKEY_JOBS runs at once (1), MONKEY_TIMEOUT (120), MONKEY_KEEP a
# folder that keeps each finding's log and save. Prints one line per
# finding with the command that repeats it, then the totals: runs, frames,
# game hours, findings. Exits 1 when there was a finding.
set -uo pipefail
palisade="$1"
tool="$2"
runs=${MONKEY_RUNS:-6}
frames=${MONKEY_FRAMES:-3000}
first=${MONKEY_FIRST_SEED:-1}
jobs=${MONKEY_JOBS:-1}
limit=${MONKEY_TIMEOUT:-120}
keep=${MONKEY_KEEP:-}
levels=15
max_sessions=20
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The flags of a session with a seed and a number of frames.
flags_of() {
    local seed=$1
    local f="--headless --seed $seed --monkey $seed --frames $2"
    if ((seed % 3 == 0)); then
        f="$f --level $(((seed / 3) % levels))"
        ((seed % 4 == 0)) && f="$f --hard"
    fi
    echo "$f"
}

# One session: the game from start-up (or from a battle) with one seed of
# the monkey; sets why (empty when nothing was wrong), ran (frames) and
# seconds (game seconds).
session() {
    local dir=$1 seed=$2 budget=$3 rc line
    # shellcheck disable=SC2046
    timeout -k 5 "$limit" "$palisade" $(flags_of "$seed" "$budget") --save-dir "$dir/save" >"$dir/out" 2>"$dir/err"
    rc=$?
    ran=0 seconds=0 why=""
    line=$(grep -m1 '^monkey: ' "$dir/out")
    if [ -n "$line" ]; then
        ran=$(sed -E 's/.* ([0-9]+) frames,.*/\1/' <<<"$line")
        seconds=$(sed -E 's/.* ([0-9.]+) game seconds,.*/\1/' <<<"$line")
    fi
    if ((rc == 124 || rc == 137)); then
        why="hang: not done after ${limit} s"
    elif grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehaviorSanitizer' "$dir/err"; then
        why="sanitizer: $(grep -m1 -E 'ERROR: |runtime error:|SUMMARY:' "$dir/err" | cut -c1-200)"
    elif ((rc > 128)); then
        why="crash: signal $((rc - 128))"
    elif ((rc != 0)); then
        why="exit status $rc"
    elif [ -z "$line" ]; then
        why="no monkey summary"
    else
        local file
        for file in "$dir"/save/*.dat; do
            [ -e "$file" ] || continue
            if ! "$tool" --save-dir "$dir/save" cat "$(basename "$file")" >/dev/null 2>"$dir/cat"; then
                why="save $(basename "$file") no longer reads: $(head -1 "$dir/cat")"
                break
            fi
        done
    fi
}

# One run of MONKEY_FRAMES frames on one save folder. A session that ends
# early (the monkey quit through the exit dialog) is followed by the next,
# with the next seed of the run, on the same save: the game starts again
# from what the last one left. The verdict goes to $work/RUN.result: "ok
# FRAMES SECONDS SESSIONS" or "finding FRAMES SECONDS SESSIONS SEED what
# happened".
run_one() {
    local run=$1 dir="$work/$1" frames_done=0 total=0 sessions=0 seed
    mkdir -p "$dir/save"
    while ((frames_done < frames && sessions < max_sessions)); do
        seed=$((run * max_sessions + sessions))
        session "$dir" "$seed" $((frames - frames_done))
        sessions=$((sessions + 1))
        frames_done=$((frames_done + ran))
        total=$(awk -v a="$total" -v b="$seconds" 'BEGIN { print a + b }')
        if [ -n "$why" ]; then
            echo "finding $frames_done $total $sessions $seed $why" >"$dir.result"
            if [ -n "$keep" ]; then
                mkdir -p "$keep/seed-$seed"
                cp -r "$dir/." "$keep/seed-$seed/"
            fi
            rm -rf "$dir"
            return
        fi
        ((ran > 0)) || break
    done
    echo "ok $frames_done $total $sessions" >"$dir.result"
    rm -rf "$dir"
}

running=0
for ((seed = first; seed < first + runs; ++seed)); do
    run_one "$seed" &
    running=$((running + 1))
    if ((running >= jobs)); then
        wait -n
        running=$((running - 1))
    fi
done
wait

total_frames=0
total_seconds=0
total_sessions=0
findings=0
for ((run = first; run < first + runs; ++run)); do
    read -r verdict f s rest <"$work/$run.result"
    total_frames=$((total_frames + f))
    total_seconds=$(awk -v a="$total_seconds" -v b="$s" 'BEGIN { print a + b }')
    read -r sessions rest <<<"$rest"
    total_sessions=$((total_sessions + sessions))
    if [ "$verdict" != ok ]; then
        findings=$((findings + 1))
        read -r seed why <<<"$rest"
        echo "FINDING run $run, seed $seed: $why"
        echo "  repeat: $palisade $(flags_of "$seed" "$frames") --save-dir DIR   (DIR: the run's save, kept in MONKEY_KEEP)"
    fi
done
hours=$(awk -v s="$total_seconds" 'BEGIN { printf "%.2f", s / 3600 }')
echo "monkey: $runs runs ($total_sessions sessions), $total_frames frames, $hours game hours, $findings findings"
((findings == 0))
