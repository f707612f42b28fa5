#!/usr/bin/env bash
# Builds one of the readers' libFuzzer targets with clang (ASan + UBSan) and
# runs it for a bounded time, from a few seeds.
#   tests/fuzz/run_fuzz.sh identify|openwith [SECONDS]     (default 60)
# BUILD_DIR picks the build folder (default: build-fuzz beside the sources).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$top/build-fuzz}
target=${1:?identify or openwith}
seconds=${2:-60}

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DTESSELINK_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "${target}_fuzz" -j1

corpus="$build/$target-corpus"
sh "$here/seeds.sh" "$target" "$corpus"
case $target in
  identify) max_len=16384 ;;
  openwith) max_len=65536 ;;
esac

exec "$build/${target}_fuzz" -artifact_prefix="$build/$target-" -max_total_time="$seconds" -max_len="$max_len" \
  -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 "$corpus"
