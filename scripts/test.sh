#!/usr/bin/env bash
# Installs what is missing, checks the house format, runs every fuzz target for
# FUZZ_SECONDS (default 20; 0 skips them; docs/fuzzing.md), then builds the debug build
# (ASan and UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/format.sh --check
seconds=${FUZZ_SECONDS:-20}
if [ "$seconds" -gt 0 ]; then bash fuzz/run.sh "$seconds"; fi
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug
