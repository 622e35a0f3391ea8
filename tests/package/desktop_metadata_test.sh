#!/bin/sh
# The desktop entry and the AppStream metadata pass the freedesktop validators and agree with
# each other, with the MIME type, the programs and the project's version.
# Usage: desktop_metadata_test.sh SOURCE_DIR PROJECT_VERSION
set -eu
src=$1
version=$2
desktop=$src/ui/pelvoran.desktop
mime=$src/ui/pelvoran-mime.xml
metainfo=$src/ui/io.github.pelvoran.PelvoranSE.metainfo.xml
fail() { echo "FAIL: $*" >&2; exit 1; }

# desktop-file-validate exits 0 on mere warnings; a warning fails here too.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

# Facts of the metadata that the validators cannot know.
element() { sed -n "s|.*<$1[^>]*>\([^<]*\)</$1>.*|\1|p" "$metainfo"; }
[ "$(element launchable)" = pelvoran.desktop ] || fail "the launchable is not pelvoran.desktop"
[ "$(element id)" = "$(basename "$metainfo" .metainfo.xml)" ] || fail "the file is not named after the id"
[ "$(element binary | sort | tr '\n' ' ')" = "pelvoran pelvoran-export " ] ||
    fail "provided binaries: $(element binary | tr '\n' ' ')"
type=$(sed -n 's|.*<mime-type type="\([^"]*\)".*|\1|p' "$mime")
[ "$(element mediatype)" = "$type" ] || fail "provided media type is not $type"
grep -qx "MimeType=$type;" "$desktop" || fail "the desktop entry does not open $type"
newest=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "newest release $newest, project version $version"
screenshot=$(element image)
[ -f "$src/docs/${screenshot##*/docs/}" ] || fail "the screenshot $screenshot is not docs/ of this tree"
for tag in summary p caption; do
    grep -q "<$tag xml:lang=\"ja\">" "$metainfo" || fail "no Japanese <$tag>"
done
