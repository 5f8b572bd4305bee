#!/usr/bin/env bash
# Installs the Debian packages the build needs; installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libprotobuf-dev protobuf-compiler
  zlib1g-dev libzip-dev liblzma-dev
  libyaml-cpp-dev nlohmann-json3-dev libpugixml-dev
  rapidjson-dev libsimdjson-dev
  libssl-dev libcurl4-openssl-dev libfmt-dev libcpp-httplib-dev
  libpng-dev libfreetype-dev fonts-dejavu-core
  libsqlite3-dev
  clang libclang-rt-dev python3
  libsdl2-dev xvfb xauth xdotool
  util-linux mount
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
