#!/usr/bin/env bash
# The include check rejects an include that points up or sideways: each case
# plants one such include into a copy of the sources and expects the check to
# fail with its message; the untouched copy passes.
#
#   include_layers_test.sh SOURCE_DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$1/src" "$work/src"
fail() { echo "FAIL: $*" >&2; exit 1; }

bash "$here/include_layers.sh" "$work" || fail "the untouched sources do not pass"

# file to plant into | include | part of the expected message
cases=(
    'model/document.h|drawing/view_geometry.h|model must not include drawing/'
    'drawing/view_paint.cpp|tools/edit_state.h|drawing must not include tools/'
    'tools/draw_tool.cpp|shell/rules/command_ids.h|tools must not include shell/'
    'tools/undo/edit_session.cpp|shell/main_frame.h|tools must not include shell/'
    'controls/spin_edit.cpp|model/geometry.h|controls must not include model/'
    'shell/main_frame.cpp|app/editor_start.h|shell must not include app/'
    'shell/rules/app_look.cpp|shell/ribbon_paint.h|shell/rules must not include the rest of shell/'
    'tools/line_tool.cpp|tools/tool_registry.h|a tool must not include the registry'
    'shell/halvo_editor_view.cpp|shell/main_frame.h|only the application and the child frame include'
    'shell/file_view.h|shell/main_frame.h|only the application and the child frame include'
    'shell/schedule_pane.cpp|shell/main_frame.h|only the application and the child frame include'
)
for c in "${cases[@]}"; do
    IFS='|' read -r file header message <<<"$c"
    target="$work/src/$file"
    [ -f "$target" ] || fail "no $file to plant into"
    cp "$target" "$work/saved"
    sed -i "1i #include \"$header\"" "$target"
    if out=$(bash "$here/include_layers.sh" "$work" 2>&1); then
        fail "$file including $header passed the check"
    fi
    grep -qF "$message" <<<"$out" || fail "$file including $header: expected \"$message\", got: $out"
    grep -qF "$file" <<<"$out" || fail "$file including $header: the message does not name the file: $out"
    cp "$work/saved" "$target"
done
bash "$here/include_layers.sh" "$work" || fail "the restored sources do not pass"
echo "include check: ${#cases[@]} planted includes rejected"
