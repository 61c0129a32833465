#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only when one is
# missing, so a second run on a ready machine costs a dpkg query.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libpoco-dev libjsoncpp-dev libcurl4-openssl-dev libssl-dev libsqlite3-dev zlib1g-dev sqlite3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless default-jdk-headless libgoogle-gson-java
  zip unzip python3 curl
  python3-cairo python3-numpy sox libsox-fmt-all fontconfig
  fonts-lobster fonts-bebas-neue fonts-comfortaa
  postgresql postgresql-client wrk
  xvfb xauth xdotool imagemagick x11-utils
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
