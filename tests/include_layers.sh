#!/usr/bin/env bash
# Dependencies point one way: shell -> tools -> drawing -> model, and the
# controls stand alone. Each layer may include its own headers and those of
# the layers below it, never those above. (Which Qt modules a layer reaches is
# settled by what it links: model has QtCore only, tools no widgets.)
#
#   include_layers.sh SOURCE_DIR
set -euo pipefail
src="$1/src"
status=0
check() { # layer, then the folders it must not include
    local layer=$1
    shift
    for other in "$@"; do
        if hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+[\"<]${other}/" "$src/$layer"); then
            echo "$layer must not include $other/:" >&2
            echo "$hits" >&2
            status=1
        fi
    done
}
check model drawing tools shell controls app cli
check drawing tools shell controls app cli
check tools shell controls app cli
check controls model drawing tools shell app cli
check shell app cli
exit $status
