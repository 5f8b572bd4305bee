#!/usr/bin/env bash
# Makes the README's pictures in docs/pictures/ with the given runner (default: the optimised
# build's), each from a fresh home, by the commands the picture tests run (tests/app/runner_test.cpp).
#   bash tools/readme_pictures.sh [RUNNER]      (make pictures)
set -euo pipefail
runner=${1:-build/release/app/riposte}
out=docs/pictures
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$out"
# The loader once the intro video is over: backgrounds, panel, progress and status.
"$runner" --home "$home/loader" --log-level error --fast --frames 200 --screenshot "200:$out/loader.png" > /dev/null
# A rules fight in its first round, the fighters walking up to each other, and the result panel
# the runner holds after it (seed 4 ends a little after frame 2050, the hold lasts 240 frames).
"$runner" --home "$home/fight" --log-level error --fight 'campaign|first|f1' --seed 4 \
  --screenshot "600:$out/fight.png" > /dev/null
"$runner" --home "$home/result" --log-level error --fight 'campaign|first|f1' --seed 4 \
  --screenshot "2270:$out/result.png" > /dev/null
echo "pictures written to $out/"
