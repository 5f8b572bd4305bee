#!/usr/bin/env bash
# Makes the README's pictures in docs/pictures/ with the given runner (default: the optimised
# build's), each from a fresh home.
#   bash tools/readme_pictures.sh [RUNNER]      (make pictures)
set -euo pipefail
runner=${1:-build/release/app/riposte}
out=docs/pictures
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$out"
# The hub as a player who finished the tutorial meets it.
"$runner" --home "$home/hub" --log-level error --skip-tutorial --fast --frames 460 --screenshot "455:$out/hub.png" > /dev/null
# A rules fight in its first round, the fighters walking up to each other.
"$runner" --home "$home/fight" --log-level error --fight 'campaign|first|f1' --seed 4 \
  --screenshot "600:$out/fight.png" > /dev/null
echo "pictures written to $out/"
