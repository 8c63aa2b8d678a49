#!/usr/bin/env bash
# Builds the multitouch bridge with its tests under UndefinedBehaviorSanitizer (build-ubsan-bridge/)
# and runs them, stopping at the first report: the reader's buffers and the records it copies.
# Only the bridge, the touch types and the test are compiled with the sanitizer; the foundation
# library comes from an ordinary build (BUILD, default build/).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
out=build-ubsan-bridge
foundation="$build/platform/foundation/libkestrane_foundation.a"
[ -f "$foundation" ] || cmake --build "$build" --target kestrane_foundation
mkdir -p "$out"
qt=$(pkg-config --cflags --libs Qt6Core)
# shellcheck disable=SC2086
${CXX:-c++} -std=c++20 -O1 -g -fsanitize=undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -fPIC \
  -I. -Iplatform -Itests -Itests/pinch \
  MultitouchBridge/*.cpp gesture/*.cpp tests/pinch/MultitouchBridgeTest.cpp tests/support/TemporaryDirectory.cpp \
  "$foundation" $(pkg-config --cflags --libs gtest_main) $qt -lpthread -o "$out/bridge_tests"
UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1" "$out/bridge_tests"
echo "ubsan: the multitouch bridge's tests ran clean"
