#!/usr/bin/env bash
# Dependencies point one way: shell -> tools -> drawing -> model, and the
# controls stand alone. Each layer may include its own headers and those of
# the layers below it, never those above. (Which Qt modules a layer reaches is
# settled by what it links: model has QtCore only, tools no widgets.) Inside
# the shell, its rules (shell/rules) are a library without widgets: they
# include nothing else of the shell. Inside the tools, the registry makes the
# tools: no tool includes it. The main frame is known only to the windows
# that make it or live in it directly (the application, the child frame):
# the view and the panes report through signals and take the edit session.
#
#   include_layers.sh SOURCE_DIR
set -euo pipefail
src="$1/src"
status=0
include='^[[:space:]]*#[[:space:]]*include[[:space:]]+["<]'
report() { # what is wrong, then the offending lines
    echo "$1:" >&2
    echo "$2" >&2
    status=1
}
check() { # layer, then the folders it must not include
    local layer=$1
    shift
    for other in "$@"; do
        if hits=$(grep -rnE "${include}${other}/" "$src/$layer"); then
            report "$layer must not include $other/" "$hits"
        fi
    done
}
check model drawing tools shell controls app cli
check drawing tools shell controls app cli
check tools shell controls app cli
check controls model drawing tools shell app cli
check shell app cli
if hits=$(grep -rnE "${include}shell/" "$src/shell/rules" | grep -vE ':[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]+["<]shell/rules/'); then
    report "shell/rules must not include the rest of shell/" "$hits"
fi
if hits=$(grep -rnE "${include}tools/tool_registry\.h" "$src/tools" --include='*_tool.h' --include='*_tool.cpp'); then
    report "a tool must not include the registry that makes it" "$hits"
fi
if hits=$(grep -rnE "${include}shell/main_frame\.h" "$src/shell" |
    grep -vE "^$src/shell/(main_frame|child_frame|halvo_editor_app)\.(h|cpp):"); then
    report "only the application and the child frame include shell/main_frame.h" "$hits"
fi
exit $status
