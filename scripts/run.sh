#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vialto on its bundled data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${VIALTO_BUILD_DIR:-$root/build}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  cat >&2 <<MSG
Vialto is built in $build/Vialto/, but there is no display to show it on
(neither DISPLAY nor WAYLAND_DISPLAY is set).
Run it under a virtual display instead, for example:
    xvfb-run -a -s "-screen 0 1280x1024x24" $build/Vialto/vialto
MSG
  exit 2
fi
exec "$build/Vialto/vialto" "$@"
