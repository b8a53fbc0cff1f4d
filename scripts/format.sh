#!/usr/bin/env bash
# Formats every C++ file git tracks with the repository's .clang-format; with --check it
# changes nothing and fails when a file differs from the format (CI runs it so).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
[ "${1:-}" = "--check" ] && mode=(--dry-run -Werror)
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format "${mode[@]}"
