#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, only when missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  liblua5.4-dev libspdlog-dev libfmt-dev nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev libzip-dev zlib1g-dev libdeflate-dev libre2-dev libsqlite3-dev
  libsdl2-dev libsdl2-image-dev
  libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev
  nginx openssl zip unzip curl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
$sudo apt-get update -qq || { echo "deps: apt-get update failed" >&2; exit 1; }
if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "deps: could not install one of: ${missing[*]}" >&2
  exit 1
fi
