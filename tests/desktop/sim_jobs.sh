#!/usr/bin/env bash
# palisade-tool sim --jobs/--json and palisade-tool sweep on the simulator's
# small campaign (tests/fixtures/battle/campaign): several jobs give what one
# gives, the JSON has one object per run, the sweep leaves the data root as
# it was and more damage never wins less, and a bad --set exits 2.
set -euo pipefail
tool="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
fail() { echo "FAIL: $*"; exit 1; }
sim() { "$tool" --data-dir "$data" sim "$@"; }

# Hard mode on level 0 wins some seeds and loses others, so a job that
# played the wrong seed or sent its results out of order shows.
sim 0 --hard --runs 9 --jobs 1 --json "$work/one.json" >"$work/one.txt"
sim 0 --hard --runs 9 --jobs 4 --json "$work/four.json" >"$work/four.txt"
cmp -s "$work/one.txt" "$work/four.txt" || fail "the lines of 4 jobs differ from 1: $(diff "$work/one.txt" "$work/four.txt")"
cmp -s "$work/one.json" "$work/four.json" || fail "the JSON of 4 jobs differs from 1"
grep -qE 'won [1-8] of 9' "$work/one.txt" ||
    fail "expected a mix of wins and losses: $(tail -1 "$work/one.txt")"

sim 0 --hard --runs 9 --seed 3 --json - >"$work/stdout.json"
python3 - "$work/stdout.json" "$work/one.json" <<'PY' || fail "the --json output is not as expected"
import json, sys
runs = json.load(open(sys.argv[1]))
assert isinstance(runs, list) and len(runs) == 9, runs
assert [r["seed"] for r in runs] == list(range(3, 12))
for r in runs:
    assert r["result"] in ("won", "lost") and 0 <= r["stars"] <= 3
    assert (r["result"] == "won") == (r["lives"] > 0), r
    assert [w["wave"] for w in r["waves"]] == list(range(1, len(r["waves"]) + 1)), r["waves"]
    assert all(set(w) == {"wave", "lives", "money", "kills", "leaked"} for w in r["waves"])
# The same seed gives the same run whatever the first seed of the row.
first = {r["seed"]: r for r in json.load(open(sys.argv[2]))}
assert all(first[r["seed"]] == r for r in runs if r["seed"] in first)
PY

# The sweep writes its values into a scratch overlay only.
tree() { (cd "$data" && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum); }
before=$(tree)
"$tool" --data-dir "$data" sweep 0 --hard --set towers/archer1.xml:damage=8..20:6 --runs 12 --jobs 3 \
    -o "$work/chart.svg" >"$work/sweep.txt"
[ "$(tree)" = "$before" ] || fail "the sweep changed the data root"
[ -z "$(ls -A "$TMPDIR")" ] || fail "scratch left behind: $(ls "$TMPDIR")"
python3 - "$work/sweep.txt" "$work/chart.svg" <<'PY' || fail "the sweep's table or chart: $(cat "$work/sweep.txt")"
import sys, xml.etree.ElementTree as ET
rows = [l.split() for l in open(sys.argv[1]) if l[:1].isdigit()]
assert [r[0] for r in rows] == ["8", "14", "20"], rows
rates = [float(r[1].rstrip("%")) for r in rows]
assert rates == sorted(rates) and rates[-1] > rates[0], rates
svg = ET.parse(sys.argv[2]).getroot()
texts = [t.text for t in svg.iter("{http://www.w3.org/2000/svg}text")]
assert any("damage" in (t or "") for t in texts) and "win rate" in texts and "mean stars" in texts, texts
assert len(list(svg.iter("{http://www.w3.org/2000/svg}path"))) == 2
PY

# A file the game reads from a container is overridden by a container in the
# overlay (a plain file there would go unread): the damage still matters.
cp -r "$data" "$work/packed"
mkdir -p "$work/packed/dat/units/towers"
"$tool" pack "$data/ini/units/towers/archer1.xml" "$work/packed/dat/units/towers/archer1.dat" ini/units/towers/archer1.xml
rm "$work/packed/ini/units/towers/archer1.xml"
"$tool" --data-dir "$work/packed" sweep 0 --hard --set towers/archer1.xml:damage=4..24:20 --runs 6 >"$work/packed.txt"
grep -qE '^4 +0\.0%' "$work/packed.txt" && grep -qE '^24 +100\.0%' "$work/packed.txt" ||
    fail "the overlay did not reach a packed file: $(cat "$work/packed.txt")"

# Two settings of one file both reach it: the grid has a row per pair.
"$tool" --data-dir "$data" sweep 0 --set towers/archer1.xml:damage=8..20:12 \
    --set towers/archer1.xml:state_charging/duration=0.3..0.9:0.6 --runs 2 >"$work/grid.txt" ||
    fail "a grid over one file: $(cat "$work/grid.txt")"
[ "$(grep -c '^[0-9]' "$work/grid.txt")" = 4 ] || fail "expected four rows: $(cat "$work/grid.txt")"

# Bad arguments: a clear message and exit code 2.
while IFS='|' read -r set message; do
    code=0
    "$tool" --data-dir "$data" sweep 0 --set "$set" --runs 1 >/dev/null 2>"$work/err" || code=$?
    [ "$code" = 2 ] || fail "--set $set exited $code"
    grep -qF "$message" "$work/err" || fail "--set $set: expected '$message', got: $(cat "$work/err")"
done <<'CASES'
towers/archer1.xml|expected FILE:ATTR=A..B[:STEP]
towers/archer1.xml:damage=8-14|the range is not A..B[:STEP]
towers/archer1.xml:damage=14..8|needs A <= B
towers/archer1.xml:damage=8..14:0|a step above 0
towers/archer1.xml:damage=0..1000:1|at most 200
towers/nosuch.xml:damage=8..14|no file ini/units/towers/nosuch.xml
towers/archer1.xml:nosuch=1..2|no element with attribute nosuch
towers/archer1.xml:allowtargets=1..2|not a number
towers/archer1.xml:duration=1..2|name one by its path: unit/machine_unit/params/state_charging/duration
towers/archer1.xml:effects/negative/damage=1..2|path ending effects/negative and attribute damage
CASES
code=0
"$tool" --data-dir "$data" sweep 55 --set towers/archer1.xml:damage=1..2 >/dev/null 2>"$work/err" || code=$?
[ "$code" = 2 ] && grep -qF "no level 55" "$work/err" || fail "a missing level: exit $code, $(cat "$work/err")"
code=0
sim 0 --runs 10001 >/dev/null 2>&1 || code=$?
[ "$code" = 2 ] || fail "--runs 10001 exited $code"
echo ok
