#!/usr/bin/env bash
# Installs what Kestrane needs, configures and builds it (build/), and starts it on the X display
# of $DISPLAY, away from this terminal. A copy already running shows its launcher instead.
#   --no-start   stop after the build (CI)
# KESTRANE_WERROR=ON (as CI sets it) makes every warning an error; KESTRANE_DEBUG_INFO=OFF
# (CI too) builds without debug information; KESTRANE_UNITY_BUILD=ON (CI too) compiles files in
# batches.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  ${KESTRANE_WERROR:+-DKESTRANE_WERROR="$KESTRANE_WERROR"} \
  ${KESTRANE_DEBUG_INFO:+-DKESTRANE_DEBUG_INFO="$KESTRANE_DEBUG_INFO"} \
  ${KESTRANE_UNITY_BUILD:+-DKESTRANE_UNITY_BUILD="$KESTRANE_UNITY_BUILD"} >/dev/null
cmake --build build --parallel "$(nproc)"

if [ "${1:-}" = "--no-start" ]; then exit 0; fi

# Kestrane says in one line why it cannot start (no display) and exits at once; give it two
# seconds to do so, and leave it running otherwise.
errors=$(mktemp)
setsid build/Kestrane/kestrane </dev/null >/dev/null 2>"$errors" &
pid=$!
for _ in $(seq 20); do
  if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    cat "$errors" >&2
    rm -f "$errors"
    if [ "$status" -eq 0 ]; then
      echo "Kestrane was running already: it shows its launcher."
    fi
    exit "$status"
  fi
  sleep 0.1
done
rm -f "$errors"
disown "$pid" 2>/dev/null || true
echo "Kestrane is running (process $pid). Start build/Kestrane/kestrane again to show its launcher."
