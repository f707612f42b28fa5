#!/usr/bin/env bash
# Builds the FLV walk's libFuzzer target with clang (ASan + UBSan) and runs
# it for a bounded time.
#   tests/fuzz/run_flv_fuzz.sh [SECONDS]     (default 60)
# BUILD_DIR picks the build folder (default: build-fuzz beside the sources).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$top/build-fuzz}
seconds=${1:-60}

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DTESSELINK_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target flv_fuzz -j1

corpus="$build/flv-corpus"
sh "$here/seeds.sh" flv "$corpus"

exec "$build/flv_fuzz" -artifact_prefix="$build/" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=1024 \
  -print_final_stats=1 "$corpus"
