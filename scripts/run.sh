#!/usr/bin/env bash
# Builds the window program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake -S . -B build
cmake --build build --target sudoku -j"$(nproc)"
exec build/sudoku
