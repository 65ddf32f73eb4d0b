#!/usr/bin/env bash
# Seeds the fuzz corpora from the shipped content and the test fixtures.
#   fuzz/collect_corpus.sh BUILD_DIR
# Fills BUILD_DIR/corpus/<target>/ (never committed); containers are made
# with BUILD_DIR/fuzz/fuzz_pack. The regression inputs of tests/fixtures/fuzz
# are seeds too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: collect_corpus.sh BUILD_DIR}"
pack="$build/fuzz/fuzz_pack"
corpus="$build/corpus"
targets=$(grep -E '^[a-z_]+$' "$root/fuzz/targets.txt")
for t in $targets; do mkdir -p "$corpus/$t"; done

n=0
seed() {  # seed TARGET FILE
  n=$((n + 1))
  cp "$1" "$corpus/$2/seed-$n-$(basename "$1")"
}

xml_files=$(find "$root/assets" "$root/tests/fixtures" -name '*.xml' -size -64k)
for f in $xml_files; do
  seed "$f" fuzz_layout
  seed "$f" fuzz_document
  n=$((n + 1))
  "$pack" "$corpus/fuzz_document/packed-$n.dat" "ini/levels.xml" "$f"
  "$pack" "$corpus/fuzz_userdata/packed-$n.dat" "savedata.xml" "$f"
done
# Levels: the shipped maps and the board tests' own.
for f in "$root"/assets/ini/maps/*.xml $(find "$root/tests/fixtures/battle" -path '*/maps/*.xml'); do
  seed "$f" fuzz_level
done
for f in $(find "$root/tests/fixtures" -name '*.dat'); do
  seed "$f" fuzz_document
  seed "$f" fuzz_userdata
done

# Attribute values of the layouts: actions to the action target, everything
# else to the value target.
for f in $xml_files; do
  { grep -oh '="[^"]*"' "$f" || true; } | sed 's/^="//; s/"$//' | sort -u | while IFS= read -r value; do
    [ -n "$value" ] || continue
    target=fuzz_values
    case "$value" in *\[*\]*) target=fuzz_actions ;; esac
    printf '%s' "$value" > "$corpus/$target/value-$(printf '%s' "$value" | md5sum | cut -c1-16)"
  done
done

# Hand-written seeds for the forms the content does not use yet.
printf '%s' 'Sequence[MoveBy[1,10,0],DelayTime[0.5..1],RemoveSelf[]]' > "$corpus/fuzz_actions/hand-1"
printf '%s' 'RepeatForever[Sequence[ScaleTo[0.3,1.1,1.1],ScaleTo[0.3,1,1]]]' > "$corpus/fuzz_actions/hand-2"
printf '%s' 'EaseOut[MoveTo[0.4,0,-20],2]' > "$corpus/fuzz_actions/hand-3"
printf '%s' 'Animate[0.8,folder:units/wolf/,indexes:[run_.png,1:8]]' > "$corpus/fuzz_actions/hand-4"
printf '%s' 'Repeat[Spawn[FadeIn[0.2],TintTo[0.2,255,0,0]],3]' > "$corpus/fuzz_actions/hand-5"
printf '%s' 'right:-100x0add:0x50' > "$corpus/fuzz_values/hand-1"
printf '%s' 'frame:1x1:max[max:2,miny:0.5]' > "$corpus/fuzz_values/hand-2"
printf '%s' '10x20,300x400' > "$corpus/fuzz_values/hand-3"
printf 'gold:10,name:a\001b,visible' > "$corpus/fuzz_values/hand-4"
printf '##pos##add:0x1..5\0pos=halftop:3x-4\nsize=200x50' > "$corpus/fuzz_values/hand-5"

# A replay file with one line of each kind.
printf 'palisade-replay 1\ngame 0.1.0\ncontent 00ff\nlevel 3\nmode hard\nseed 7\nchallenge none\ndifficulty 0.95\ntowers arrow 1\ngear arrow gear_bow 2\nop 0 speed 2\nop 5 build p3 arrow\nop 9 bonus bonusitem_bomb 900.5 620\nwave 1 lives 20 money 310 kills 12 leaked 0\nend won stars 3 lives 20 frames 9120 survived 4\n' > "$corpus/fuzz_replay/hand-1"

# Texts: every key of the shipped tables, and keys inside texts.
{ grep -oh '<key>[^<]*</key>' "$root/assets/lang/"*.xml || true; } | sed 's/<[^>]*>//g' | sort -u | head -200 | while IFS= read -r key; do
  printf '%s' "$key" > "$corpus/fuzz_language/key-$(printf '%s' "$key" | md5sum | cut -c1-16)"
done
printf 'press #menu_play# now' > "$corpus/fuzz_language/hand-1"
printf '##n## #level#\0ru\0n=#level#' > "$corpus/fuzz_language/hand-2"

if [ -d "$root/tests/fixtures/fuzz" ]; then
  for f in "$root"/tests/fixtures/fuzz/*; do
    [ -f "$f" ] || continue
    # "value-..." seeds fuzz_values, "layout-..." fuzz_layout.
    kind="$(basename "$f")"
    kind="${kind%%-*}"
    for t in $targets; do
      case "$t" in fuzz_"$kind" | fuzz_"$kind"s) seed "$f" "$t" ;; esac
    done
  done
fi
for t in "$corpus"/*; do echo "$(basename "$t"): $(ls "$t" | wc -l) seeds"; done
