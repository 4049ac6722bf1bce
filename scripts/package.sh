#!/usr/bin/env bash
# Makes the Debian package and checks it and the installation.
#
#   scripts/package.sh          Release build in build-pkg/, package build-pkg/adatta_<version>_<arch>.deb
#   scripts/package.sh BUILD    package an existing, built tree BUILD instead (scripts/test.sh uses build/)
#
# Install the package with: apt install ./build-pkg/adatta_*.deb
# Or install from a built tree with: cmake --install build-pkg --prefix /usr/local
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=${1:-build-pkg}
if [ $# -eq 0 ]; then
  cmake -S . -B build-pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DADATTA_BUILD_TESTS=OFF >/dev/null
  cmake --build build-pkg -j2
fi
out=build-pkg
mkdir -p "$out"

fail() { echo "package check: $*" >&2; exit 1; }

# What a desktop needs, relative to the prefix.
expected=(
  bin/adatta
  bin/adatta-cli
  lib/adatta/libadatta_analysis.so
  share/applications/adatta.desktop
  share/mime/packages/adatta.xml
  share/icons/hicolor/scalable/apps/adatta.svg
  share/icons/hicolor/16x16/apps/adatta.png
  share/icons/hicolor/32x32/apps/adatta.png
  share/man/man1/adatta.1.gz
  share/man/man1/adatta-cli.1.gz
  share/doc/adatta/copyright
  share/doc/adatta/changelog.gz
  share/lintian/overrides/adatta
)

# 1. cmake --install into a staging folder.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for f in "${expected[@]}"; do
  [ -f "$stage/usr/$f" ] || fail "cmake --install did not put usr/$f"
done
[ -x "$stage/usr/bin/adatta" ] && [ -x "$stage/usr/bin/adatta-cli" ] || fail "the executables are not executable"
for side in 16 32; do
  file "$stage/usr/share/icons/hicolor/${side}x${side}/apps/adatta.png" | grep -q "PNG image data, $side x $side" ||
    fail "the ${side}x${side} icon is not a ${side}-pixel PNG"
done
desktop=$stage/usr/share/applications/adatta.desktop
desktop-file-validate "$desktop" || fail "adatta.desktop does not validate"
grep -qx 'Categories=Science;Engineering;' "$desktop" || fail "adatta.desktop: wrong categories"
grep -qx 'Icon=adatta' "$desktop" || fail "adatta.desktop: wrong icon"
grep -qx 'Exec=adatta %f' "$desktop" || fail "adatta.desktop: wrong command"
grep -qx 'MimeType=application/x-adatta-design;application/x-touchstone-s2p;' "$desktop" ||
  fail "adatta.desktop: wrong file types"
xmllint --noout "$stage/usr/share/mime/packages/adatta.xml" || fail "adatta.xml is not well-formed"
# What software centres list: the one metainfo file, valid without reaching its screenshots' addresses.
metainfo=("$stage"/usr/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "not one metainfo file in usr/share/metainfo"
appstreamcli validate --no-net "${metainfo[0]}" || fail "$(basename "${metainfo[0]}") does not validate"
grep -q '<launchable type="desktop-id">adatta.desktop</launchable>' "${metainfo[0]}" ||
  fail "the metainfo does not launch adatta.desktop"
# The manual pages open in man, which has nothing to say about them.
for page in "$stage"/usr/share/man/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man cannot open $(basename "$page")"
  [ -z "$warnings" ] || fail "man warns about $(basename "$page"): $warnings"
  MANWIDTH=80 man -l "$page" | grep '^EXIT STATUS\|^KEYBOARD SHORTCUTS' >/dev/null ||
    fail "$(basename "$page") lacks its exit statuses or its keys"
done
[ "$(head -1 "$stage/usr/share/doc/adatta/copyright")" = \
  'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
  fail "the copyright file is not in the machine-readable format"
# The program starts without the chart libraries, and its chart module finds all of its own.
if objdump -p "$stage/usr/bin/adatta" | grep NEEDED | grep -q Charts; then fail "adatta links Qt Charts at start"; fi
if ldd "$stage/usr/lib/adatta/libadatta_analysis.so" | grep -q 'not found'; then
  fail "the chart module misses a library"
fi
# The installed command-line tool runs from its installed place.
"$stage/usr/bin/adatta-cli" --help >/dev/null || fail "the installed adatta-cli does not run"

# 2. The Debian package.
rm -f "$out"/adatta_*.deb
(cd "$build" && cpack -G DEB -B "$OLDPWD/$out" >/dev/null)
deb=$(ls "$out"/adatta_*.deb)
contents=$(dpkg-deb -c "$deb")
for f in "${expected[@]}"; do
  grep -q " \./usr/$f\$" <<<"$contents" || fail "$deb does not hold /usr/$f"
done
depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6charts6 fonts-liberation2 \
  qt6-translations-l10n; do
  grep -qxF "$p" <<<"$names" || fail "$deb does not depend on $p (Depends: $depends)"
done
# Nothing of the build machine's development packages.
if grep -q -- '-dev$' <<<"$names"; then fail "$deb depends on a development package: $depends"; fi
[ "$(dpkg-deb -f "$deb" Suggests)" = ngspice ] || fail "$deb does not suggest ngspice"
# No maintainer scripts: the private module needs no ldconfig, and nothing else needs a script.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||; /^$/d' | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "$deb has control files besides control and md5sums: $control"
# The changelog's newest entry is this version.
version=$(dpkg-deb -f "$deb" Version)
changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/adatta/changelog.gz | gzip -dc)
[ "$(dpkg-parsechangelog -l - -S Version <<<"$changelog")" = "$version" ] ||
  fail "the changelog's newest entry is not version $version"
# lintian: no error and no warning; each informational tag that stays is accepted in
# packaging/lintian-overrides with its reason.
lintian --fail-on error,warning --display-info "$deb" || fail "lintian finds fault with $deb"
echo "package check: $deb"
echo "  Depends: $depends"
