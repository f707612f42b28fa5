#!/usr/bin/env bash
# check-format.sh: fails, naming the files, when a tracked C++ source differs
# from what clang-format makes of it with the tree's .clang-format. To mend:
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
if report=$(git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror 2>&1); then
  exit 0
fi
echo "Not formatted (mend with clang-format -i FILE):" >&2
printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/  \1/p' | sort -u >&2
exit 1
