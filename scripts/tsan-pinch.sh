#!/usr/bin/env bash
# Builds the pinch trigger's and the multitouch bridge's tests with ThreadSanitizer (build-tsan/)
# and runs them: the reader thread, the recognisers' locks and the hops to the main thread.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANE_DEBUG_INFO=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  ${KESTRANE_WERROR:+-DKESTRANE_WERROR="$KESTRANE_WERROR"} \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER"} >/dev/null
cmake --build build-tsan --parallel "${JOBS:-3}" --target pinch_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" QT_QPA_PLATFORM=offscreen \
  build-tsan/tests/pinch_tests --gtest_filter='PinchTrigger*:MultitouchBridge*'
echo "tsan: the pinch trigger's tests ran clean"
