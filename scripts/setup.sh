#!/usr/bin/env bash
# Installs what Kestrane needs, then configures and builds it (build/).
# KESTRANE_WERROR=ON (as CI sets it) makes every warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  ${KESTRANE_WERROR:+-DKESTRANE_WERROR="$KESTRANE_WERROR"} >/dev/null
cmake --build build --parallel "$(nproc)"
