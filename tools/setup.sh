#!/usr/bin/env bash
# Installs the Debian packages the project needs; only what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git python3
    clang libclang-rt-14-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    rapidjson-dev libpng-dev libtinyxml2-dev
    libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
    libsdl2-dev libsdl2-mixer-dev
    libfreetype-dev libfontconfig-dev fonts-nanum
    libcurl4-openssl-dev libssl-dev default-jdk-headless
    xvfb xauth xdotool fonts-dejavu-core lame
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
