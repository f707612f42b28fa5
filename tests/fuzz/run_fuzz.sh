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
mkdir -p "$corpus"
case $target in
  identify)
    # First byte: how many piece lengths follow (here 3: 5, 1 and 17 bytes).
    printf '\003\004\000\020ID_DVD_TITLES=3\nID_DVD_TITLE_1_CHAPTERS=12\r\nID_DVD_TITLE_3_CHAPTERS=4\rID_AID_128_LANG=en\nID_SID_0_LANG=de\nMPlayer 1.5\nID_DVD_TITLE_2_CHAPTERS=99' \
      >"$corpus/seed-titles"
    printf '\000ID_AID_129_LANG=fr\nID_SID_1_LANG=\nID_DVD_TITLES=40\n' >"$corpus/seed-languages"
    max_len=16384
    ;;
  openwith)
    # No piece lengths, then two paths; then one length of 3 bytes, one path.
    printf '\000\000\000\000\002\000\000\000\010/v/a.avi\000\000\000\006/b.mp4' >"$corpus/seed-two"
    printf '\001\000\002\000\000\000\001\000\000\000\007/c .flv' >"$corpus/seed-cut"
    max_len=65536
    ;;
  *)
    echo "run_fuzz.sh: no target $target" >&2
    exit 2
    ;;
esac

exec "$build/${target}_fuzz" -artifact_prefix="$build/$target-" -max_total_time="$seconds" -max_len="$max_len" \
  -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 "$corpus"
