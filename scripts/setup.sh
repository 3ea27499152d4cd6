#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. This is the one place that
# names them. As root it runs apt-get; otherwise it prints the command to run.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libstb-dev
  libopenal-dev
  libglfw3-dev libgl-dev libepoxy-dev libgl1-mesa-dri fonts-dejavu-core xvfb xauth
  clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || echo "setup: apt-get update failed; trying the install with the cached lists" >&2
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: these packages are missing: ${missing[*]}" >&2
  echo "setup: install them with: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
