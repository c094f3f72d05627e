#!/usr/bin/env bash
# Builds the .deb of a build directory, unpacks it into a scratch root and
# checks that every file is in place and that its dependencies are declared.
#   deb_contents.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no .deb was made"

dpkg -x "$deb" "$work/root"
for f in usr/bin/halvo-editor usr/bin/halvo \
         usr/share/applications/halvo-editor.desktop \
         usr/share/mime/packages/halvo-editor.xml \
         usr/share/metainfo/org.example.halvo_editor.metainfo.xml \
         usr/share/doc/halvo-editor/LICENSE usr/share/doc/halvo-editor/THIRD_PARTY.md \
         usr/share/icons/hicolor/scalable/apps/halvo-editor.svg \
         usr/share/man/man1/halvo.1; do
    [ -s "$work/root/$f" ] || fail "missing $f"
done
[ -x "$work/root/usr/bin/halvo-editor" ] || fail "halvo-editor is not executable"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = halvo-editor ] || fail "wrong package name"

# The unpacked programs run.
"$work/root/usr/bin/halvo" --version | grep -q "1.2.2" || fail "halvo --version"
# The PDF module is installed where the programs look for it: a plan is made
# from a PDF sheet with the unpacked tool alone.
[ -n "$(find "$work/root/usr/lib" -path '*/halvo/halvo_pdf.so')" ] || fail "missing halvo/halvo_pdf.so"
[ -n "$(find "$work/root/usr/lib" -path '*/halvo/halvo_svg.so')" ] || fail "missing halvo/halvo_svg.so"
mkdir "$work/plan"
(
    cd "$work/plan"
    "$work/root/usr/bin/halvo" sample office office.hed >/dev/null
    "$work/root/usr/bin/halvo" sheet office.hed office.pdf >/dev/null
    "$work/root/usr/bin/halvo" new FromPdf_01 --from office.pdf --paper-scale 100 >/dev/null
) || fail "halvo new --from a PDF with the installed PDF module"
grep -q '^MimeType=application/x-halvo-layout;' "$work/root/usr/share/applications/halvo-editor.desktop" ||
    fail "the desktop file does not offer the layout type"
grep -q 'type="application/x-halvo-layout"' "$work/root/usr/share/mime/packages/halvo-editor.xml" ||
    fail "the MIME package lacks the layout type"
echo "deb package passed: $(basename "$deb")"
