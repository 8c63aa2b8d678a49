#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each briefly.
# FUZZ_SECONDS sets the time per target (default 15); KESTRANE_WERROR=ON makes warnings errors;
# KESTRANE_DEBUG_INFO=OFF builds without debug information; KESTRANE_UNITY_BUILD=ON compiles files in
# batches.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-15}"
CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja -DKESTRANE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  ${KESTRANE_WERROR:+-DKESTRANE_WERROR="$KESTRANE_WERROR"} \
  ${KESTRANE_DEBUG_INFO:+-DKESTRANE_DEBUG_INFO="$KESTRANE_DEBUG_INFO"} \
  ${KESTRANE_UNITY_BUILD:+-DKESTRANE_UNITY_BUILD="$KESTRANE_UNITY_BUILD"} >/dev/null
# Only the fuzz targets and what they link: the rest is built (with gcc) by the test build.
fuzz_targets=()
for source in tests/fuzz/fuzz_*.cpp; do
  fuzz_targets+=("$(basename "$source" .cpp)")
done
cmake --build build-fuzz --parallel "$(nproc)" --target "${fuzz_targets[@]}"

shopt -s nullglob
targets=(build-fuzz/tests/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets"
  exit 0
fi
for target in "${targets[@]}"; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="tests/fuzz/seeds/${name#fuzz_}"
  echo "fuzz: $name for ${seconds}s"
  args=("$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  "$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=0 "${args[@]}" \
    >"build-fuzz/$name.log" 2>&1 || { tail -n 60 "build-fuzz/$name.log"; echo "fuzz: $name FAILED"; exit 1; }
done
echo "fuzz: all targets ran clean"
