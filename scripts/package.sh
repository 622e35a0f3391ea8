#!/bin/sh
# Builds the Debian package from a Release build, shows its control fields and contents, checks
# it with lintian and what it holds (the validators on the unpacked desktop entry and AppStream
# metadata), then unpacks it into a scratch folder and runs the unpacked exporter on a project.
# The build is build-package, configured for the programs alone, or BUILD_DIR: a Release tree configured
# already (scripts/test.sh's, with its tests), brought up to date as it stands.
#   scripts/package.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-package}
fail() { echo "package: $*" >&2; exit 1; }

if [ $# -eq 0 ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DPELVORAN_BUILD_TESTS=OFF -DPELVORAN_BUILD_BENCH=OFF
fi
[ -f "$build/CMakeCache.txt" ] || fail "$build is not a configured build"
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
[ "$type" = Release ] || fail "$build is a ${type:-default} build, not a Release build"
cmake --build "$build"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || fail "no CPACK_PACKAGE_VERSION in $build/CPackConfig.cmake"
deb=$build/pelvoran_${version}_$(dpkg --print-architecture).deb
rm -f "$build"/pelvoran_*.deb
(cd "$build" && cpack -G DEB)
[ -f "$deb" ] || fail "cpack did not make $deb"

dpkg-deb -I "$deb"
dpkg-deb -c "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pelvoran ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Section)" = graphics ] || fail "Section is $(field Section)"
depends=$(field Depends)
# The fonts and Qt's translations by name; libc6 and Qt's libraries come from dpkg-shlibdeps.
for package in fonts-ipafont-gothic fonts-liberation2 qt6-translations-l10n libc6 libqt6gui6; do
    case ", $depends," in
        *", $package ("* | *", $package,"*) ;;
        *) fail "Depends lacks $package: $depends" ;;
    esac
done
[ "$(field Recommends)" = "fcitx5-frontend-qt6 | ibus" ] || fail "Recommends is $(field Recommends)"

# Debian's own package checker: an error or a warning fails, and so does any other line it
# prints at its default level (a tag needs a fix, or an override that says why). CI runs as
# root, which lintian would otherwise warn of.
lint=$(lintian --allow-root --fail-on error,warning "$deb" 2>&1) || { echo "$lint" >&2; fail "lintian rejects $deb"; }
[ -z "$lint" ] || { echo "$lint" >&2; fail "lintian reports on $deb"; }
echo "package: lintian accepts $deb"

# apt can resolve every dependency, without installing anything.
apt-get install --simulate "./$deb" >"$build/apt-simulate.log" 2>&1 ||
    { cat "$build/apt-simulate.log" >&2; fail "apt cannot install $deb"; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root
for file in usr/bin/pelvoran usr/bin/pelvoran-export \
            usr/share/man/man1/pelvoran.1.gz usr/share/man/man1/pelvoran-export.1.gz \
            usr/share/applications/pelvoran.desktop \
            usr/share/metainfo/io.github.pelvoran.PelvoranSE.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/pelvoran.svg usr/share/mime/packages/pelvoran.xml \
            usr/share/doc/pelvoran/copyright usr/share/doc/pelvoran/changelog.gz; do
    [ -f "$root/$file" ] || fail "the package has no /$file"
done
report=$(desktop-file-validate "$root/usr/share/applications/pelvoran.desktop" 2>&1) &&
    [ -z "$report" ] || fail "desktop-file-validate: $report"
# The metadata in its installed tree, where its launchable must find the desktop entry.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the packaged metadata"

# The unpacked programs, with nothing of the build's environment: every library they load is
# the system's, as after apt install.
for program in pelvoran pelvoran-export; do
    if ldd "$root/usr/bin/$program" | grep 'not found'; then fail "$program misses libraries"; fi
done
mkdir "$scratch/home"
run() { env -i PATH=/usr/bin:/bin HOME="$scratch/home" "$@"; }
[ "$(run "$root/usr/bin/pelvoran-export" --version)" = "pelvoran-export $version" ] ||
    fail "pelvoran-export --version does not say $version"
[ "$(run "$root/usr/bin/pelvoran" --version)" = "pelvoran $version" ] ||
    fail "pelvoran --version does not say $version"

# Two tiles, "A" and "山" (CP932 0x8E 0x52), with the default settings.
printf 'Pelvoran SE\r\nSE1.00,6,3,25,100,16777215\r\nA,\216R\r\n30,24\r\n0,-1\r\n10485760,255\r\n16777215,65535\r\n10485760,0\r\n0,2\r\n3,2\r\n' \
    >"$scratch/title.pvd"
run "$root/usr/bin/pelvoran-export" --antialias 2x2 "$scratch/title.pvd" "$scratch/title.png" ||
    fail "the unpacked pelvoran-export failed"
case $(file -b "$scratch/title.png") in
    "PNG image data, "*) echo "package: the unpacked pelvoran-export wrote $(file -b "$scratch/title.png")" ;;
    *) fail "the unpacked pelvoran-export wrote no PNG: $(file -b "$scratch/title.png")" ;;
esac
echo "package: $deb"
