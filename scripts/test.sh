#!/usr/bin/env bash
# Installs what is missing, builds, starts the services the tests use (a virtual display,
# PostgreSQL, CUPS with a PDF printer, all private to this run) and runs every test.
# Arguments go to ctest and pick a part of the tests (scripts/test.sh -R e2e_); fuzzing then
# does not run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${VIALTO_BUILD_DIR:-$root/build}

run_dir=$(mktemp -d /tmp/vialto-test.XXXXXX)
chmod 700 "$run_dir"
export XDG_RUNTIME_DIR="$run_dir/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export VIALTO_TEST_RUN_DIR="$run_dir"

started=()
stop_services() {
  local s
  for s in "${started[@]}"; do "$s" stop "$run_dir" || true; done
  rm -rf "$run_dir"
}
trap stop_services EXIT

# Each service script prints the environment its clients need on "start".
for service in "$root"/scripts/services/*.sh; do
  [[ -e "$service" ]] || continue
  env_lines=$("$service" start "$run_dir")
  eval "$env_lines"
  started+=("$service")
done

status=0
(cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@") || status=$?

if [[ $status -eq 0 && $# -eq 0 && -x "$root/scripts/fuzz.sh" && "${VIALTO_SKIP_FUZZ:-}" != 1 ]]; then
  "$root/scripts/fuzz.sh" || status=$?
fi
exit $status
