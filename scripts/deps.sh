#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, only when missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-dev clang-format pkg-config make
  liblua5.4-dev libspdlog-dev libfmt-dev nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev libzip-dev zlib1g-dev libdeflate-dev libre2-dev libsqlite3-dev
  libsdl2-dev libsdl2-image-dev libfreetype-dev fonts-dejavu-core libvorbis-dev
  libegl-dev libgles-dev libegl-mesa0 libepoxy-dev libgl1-mesa-dri
  libcpp-httplib-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev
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
# A machine that just booted may be installing its automatic updates: wait for the package
# manager's lock instead of failing, but not forever.
lock_wait=${DEPS_LOCK_WAIT:-900}
deadline=$((SECONDS + lock_wait))
apt_get() {
  local err announced=""
  err=$(mktemp)
  while true; do
    if DEBIAN_FRONTEND=noninteractive $sudo apt-get "$@" 2>"$err"; then
      cat "$err" >&2
      rm -f "$err"
      return 0
    fi
    if ! grep -q 'Could not get lock' "$err" || [ "$SECONDS" -ge "$deadline" ]; then
      cat "$err" >&2
      rm -f "$err"
      if [ -n "$announced" ]; then
        echo "deps: the package manager is still locked after ${lock_wait} s" >&2
      fi
      return 1
    fi
    if [ -z "$announced" ]; then
      echo "deps: another package install holds the package manager's lock; waiting up to ${lock_wait} s" >&2
      announced=yes
    fi
    sleep 5
  done
}

apt_get update -qq || { echo "deps: apt-get update failed" >&2; exit 1; }
if ! apt_get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "deps: could not install one of: ${missing[*]}" >&2
  exit 1
fi
