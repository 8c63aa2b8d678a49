#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) on the C++ files changed since a revision (default: main), with
# the compile commands of build/. Exits non-zero when clang-tidy reports anything.
#   bash scripts/tidy.sh [revision]
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-main}
if [ ! -f build/compile_commands.json ]; then
  echo "tidy: configure the build first (bash scripts/test.sh builds it)" >&2
  exit 2
fi
mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' | grep -v '^tests/fuzz/' || true)
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy: no C++ source changed since $base"
  exit 0
fi
tidy=$(command -v clang-tidy || command -v clang-tidy-14)
"$tidy" -p build --quiet "${files[@]}"
