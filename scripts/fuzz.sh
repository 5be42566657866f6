#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang++-14 (address sanitizer; Qt itself
# is not instrumented) into build-fuzz/ (override with VIALTO_FUZZ_DIR) and runs each for a
# bounded time on a copy of its seed corpus, both at once. Fails on a crash, a leak or a
# timeout. VIALTO_FUZZ_SECONDS sets the time of each run (default 60).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${VIALTO_FUZZ_DIR:-$root/build-fuzz}
seconds=${VIALTO_FUZZ_SECONDS:-60}
mkdir -p "$out/obj"

cxx=clang++-14
launcher=()
command -v ccache >/dev/null && launcher=(ccache)
read -r -a qt_flags <<<"$(pkg-config --cflags Qt6Core)"
read -r -a qt_libs <<<"$(pkg-config --libs Qt6Core)"
flags=(-std=c++17 -O1 -g -fPIC -fno-omit-frame-pointer -I"$root/archive" -I"$root/content" "${qt_flags[@]}")

# The library sources each target needs; none of them needs moc.
archive_sources=(archive/AesLayer.cpp archive/ArchiveTempDir.cpp archive/Crc32.cpp
                 archive/InflateReader.cpp archive/TAESEncoder.cpp archive/TEncryptedArchive.cpp
                 content/Cp1250.cpp content/IniDocument.cpp content/Settings.cpp)
ini_sources=(content/IniDocument.cpp content/Cp1250.cpp)

compile() { # source -> object path on stdout
  local src=$1 obj="$out/obj/$(echo "$1" | tr / _).o"
  "${launcher[@]}" "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link,address -c "$root/$src" -o "$obj"
  echo "$obj"
}

build_target() { # name sources...
  local name=$1; shift
  local objects=() src
  for src in "$@"; do objects+=("$(compile "$src")"); done
  "${launcher[@]}" "$cxx" "${flags[@]}" -fsanitize=fuzzer,address "$root/tests/fuzz/$name.cpp" \
    "${objects[@]}" "${qt_libs[@]}" -lcrypto -lz -o "$out/$name"
}

echo "fuzz: building into $out"
build_target fuzz_archive "${archive_sources[@]}" &
build_archive=$!
build_target fuzz_ini "${ini_sources[@]}"
wait "$build_archive"

work=$(mktemp -d /tmp/vialto-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT
# The archive reads the installation settings; a fuzz run must not depend on them.
export VIALTO_SETTINGS="$work/no-settings.ini"
export QT_QPA_PLATFORM=offscreen

run_target() { # name corpus-folder
  local name=$1 corpus="$work/corpus-$1"
  cp -r "$root/tests/fuzz/corpus/$2" "$corpus"
  mkdir -p "$work/artifacts-$name"
  "$out/$name" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$work/artifacts-$name/" \
    >"$work/$name.log" 2>&1
}

status=0
run_target fuzz_archive archive & archive_run=$!
run_target fuzz_ini ini & ini_run=$!
for pair in "fuzz_archive:$archive_run" "fuzz_ini:$ini_run"; do
  name=${pair%%:*}
  if wait "${pair##*:}"; then
    echo "fuzz: $name: $(grep -E '^stat::number_of_executed_units' "$work/$name.log" | awk '{print $2}') runs, no findings"
  else
    status=1
    echo "fuzz: $name FAILED" >&2
    tail -n 60 "$work/$name.log" >&2
    # Keep what reproduces the finding.
    mkdir -p "$out/findings"
    cp -r "$work/artifacts-$name/." "$out/findings/" 2>/dev/null || true
    echo "fuzz: reproducers in $out/findings" >&2
  fi
done
exit $status
