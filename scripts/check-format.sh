#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what clang-format makes of it (the
# repository's .clang-format). Fix with: scripts/check-format.sh --fix
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=$(command -v clang-format-14 || command -v clang-format) || {
  echo "check-format: clang-format is not installed (scripts/packages.txt)" >&2; exit 2; }
mapfile -d '' files < <(find app shell content archive store printmill exam exam32 learn hints history tools tests bench \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null | sort -z)
if [[ "${1:-}" == --fix ]]; then
  "$format" -i "${files[@]}"
else
  "$format" --dry-run -Werror "${files[@]}"
fi
