#!/usr/bin/env bash
# Builds (if needed) and runs every test suite; exits non-zero when any test fails or none ran.
# KESTRANE_WERROR=ON (as CI sets it) makes every warning an error; KESTRANE_DEBUG_INFO=OFF
# (CI too) builds without debug information; KESTRANE_UNITY_BUILD=ON (CI too) compiles files in
# batches.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    ${KESTRANE_WERROR:+-DKESTRANE_WERROR="$KESTRANE_WERROR"} \
    ${KESTRANE_DEBUG_INFO:+-DKESTRANE_DEBUG_INFO="$KESTRANE_DEBUG_INFO"} \
    ${KESTRANE_UNITY_BUILD:+-DKESTRANE_UNITY_BUILD="$KESTRANE_UNITY_BUILD"} >/dev/null
fi
cmake --build build --parallel "$(nproc)"
ctest --test-dir build --output-on-failure --no-tests=error --parallel "$(nproc)" "$@"
