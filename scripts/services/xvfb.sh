#!/usr/bin/env bash
# A virtual X display for the tests that drive real windows (xdotool, screenshots).
set -euo pipefail
cmd=$1; dir=$2
case "$cmd" in
  start)
    display=""
    for n in $(seq 91 120); do
      if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=$n; break; fi
    done
    [[ -n "$display" ]] || { echo "no free X display number" >&2; exit 1; }
    # -noreset: the server does not reset when its last client goes, so a program started
    # just after another one ended never finds it resetting.
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
    echo "export VIALTO_TEST_DISPLAY=:$display"
    ;;
  stop)
    [[ -f "$dir/xvfb.pid" ]] && kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
    ;;
esac
