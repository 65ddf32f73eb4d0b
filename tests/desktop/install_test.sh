#!/usr/bin/env bash
# make install into a scratch DESTDIR: every file lands where the desktop
# looks for it, the desktop entry and the metainfo pass their validators,
# the icons have their sizes, and the installed programs run from there on
# the installed data (the game headless for a few frames, the lint over the
# installed tree).
set -euo pipefail
# grep reading all of its input: "grep -q" stops at the first match, and the
# writer before it then dies of a broken pipe, which pipefail takes for a
# failure.
has() { grep "$@" >/dev/null; }
cmake="$1"
build="$2"
id="$3"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing (make deps installs desktop-file-utils and appstream)"
done

DESTDIR="$scratch/root" "$cmake" --install "$build" --prefix /usr >/dev/null
usr="$scratch/root/usr"
for file in bin/palisade bin/palisade-tool share/palisade/ini/keys.xml share/palisade/lang/languages.xml \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
    share/man/man6/palisade.6.gz share/doc/palisade/copyright; do
  [ -e "$usr/$file" ] || fail "not installed: $file"
done
for size in 48 128 256; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -e "$png" ] || fail "no ${size} px icon"
  # The PNG header holds the width and the height as 32-bit big-endian numbers.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size} px icon is ${w}x${h}"
done

desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >"$scratch/appstream.txt" 2>&1 ||
  { cat "$scratch/appstream.txt"; fail "metainfo"; }

version=$("$usr/bin/palisade" --version)
[ "$version" = "$("$usr/bin/palisade-tool" --version | sed 's/^palisade-tool/palisade/')" ] || fail "versions differ: $version"
grep -q "version=\"${version#palisade }\"" "$usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo has no release $version"

out=$("$usr/bin/palisade" --headless --frames 30 --seed 1 --save-dir "$scratch/save" --log-level info --dump-scene 2>&1)
echo "$out" | has -F "data [$usr/share/palisade]" || fail "the installed game does not read the installed data: $(echo "$out" | grep '^data' || true)"
echo "$out" | has "^palisade: 30 frames" || fail "the installed game did not run its frames"
echo "$out" | has "^scenes: SplashScene" || fail "the installed game shows no splash: $(echo "$out" | grep '^scenes' || true)"
"$usr/bin/palisade-tool" lint >"$scratch/lint.txt" || { tail -5 "$scratch/lint.txt"; fail "lint of the installed tree"; }
echo "install: $(cd "$scratch/root" && find . -type f | wc -l) files, entry and metainfo valid, $version runs installed"
