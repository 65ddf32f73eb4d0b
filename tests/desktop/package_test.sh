#!/usr/bin/env bash
# The Debian package built by CPack from the build tree (no rebuild) into a
# scratch folder: its control fields, the files it holds, the unpacked game
# run headless on the unpacked data, and lintian (when installed) without
# errors. Skipped (77) without dpkg-deb.
set -euo pipefail
has() { grep "$@" >/dev/null; }
cpack="$1"
build="$2"
id="$3"
command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb is missing"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.txt" 2>&1 ||
  { cat "$scratch/cpack.txt"; fail "cpack"; }
debs=("$scratch"/out/palisade_*.deb)
[ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no palisade_*.deb: $(ls "$scratch/out")"
deb="${debs[0]}"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = palisade ] || fail "package name $(field Package)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
depends=$(field Depends)
for lib in fonts-dejavu-core libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpugixml1v5 libc6; do
  echo "$depends" | has -E "(^|, )$lib( |,|$)" || fail "Depends lacks $lib: $depends"
done

dpkg-deb -x "$deb" "$scratch/root"
usr="$scratch/root/usr"
for file in games/palisade games/palisade-tool share/palisade/ini/keys.xml \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
    share/icons/hicolor/256x256/apps/$id.png share/man/man6/palisade.6.gz share/man/man6/palisade-tool.6.gz \
    share/doc/palisade/copyright share/doc/palisade/changelog.gz; do
  [ -e "$usr/$file" ] || fail "not in the package: $file"
done
# The fonts are links into fonts-dejavu-core: the unpacked tree gets that
# package's files, as an install would.
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  link=$(readlink "$usr/share/palisade/fonts/$font") || fail "the font $font is no link"
  [ "$link" = "../../fonts/truetype/dejavu/$font" ] || fail "the font $font links to $link"
  [ -f "/usr/share/fonts/truetype/dejavu/$font" ] || fail "no $font from fonts-dejavu-core here (make deps installs it)"
done
mkdir -p "$usr/share/fonts/truetype"
ln -s /usr/share/fonts/truetype/dejavu "$usr/share/fonts/truetype/dejavu"

version=$("$usr/games/palisade" --version)
[ "$version" = "palisade $(field Version)" ] || fail "the game says $version, the package $(field Version)"

out=$("$usr/games/palisade" --headless --frames 60 --seed 1 --save-dir "$scratch/save" --log-level info 2>&1) ||
  { echo "$out" | tail -5; fail "the unpacked game failed"; }
echo "$out" | has -F "data [$usr/share/palisade]" || fail "the unpacked game does not read the unpacked data: $(echo "$out" | grep '^data' || true)"
echo "$out" | has "^palisade: 60 frames" || fail "the unpacked game did not run its frames"

if command -v lintian >/dev/null; then
  # Exit status 2 is lintian failing to run; errors are "E:" lines.
  lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>&1 || true
  if has '^E:' "$scratch/lintian.txt"; then cat "$scratch/lintian.txt"; fail "lintian errors"; fi
  echo "lintian: $(grep -c '^W:' "$scratch/lintian.txt" || true) warnings, no errors"
else
  echo "lintian is not installed: not checked (make deps installs it)"
fi
echo "package: $(basename "$deb"), $(cd "$scratch/root" && find . -type f | wc -l) files, $version runs unpacked"
