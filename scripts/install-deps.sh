#!/usr/bin/env bash
# Installs the Debian 12 packages the game builds on, only those that are missing.
set -euo pipefail
packages=(cmake g++ ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libbullet-dev librecast-dev
  libopenal-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libspdlog-dev libcli11-dev libstb-dev
  libfreetype-dev fonts-dejavu-core xvfb xauth libgles-dev libegl-dev libgtest-dev libgmock-dev
  libbenchmark-dev clang-format ccache)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
