#!/usr/bin/env bash
# Installs every Debian 12 package Kestrane needs to build, test and run.
# Idempotent: does nothing (and says nothing) when everything is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins qt6-l10n-tools qt6-translations-l10n
  libicu-dev libsqlite3-dev libplist-dev nlohmann-json3-dev
  libmecab-dev mecab-ipadic-utf8
  libxcb1-dev libxcb-xinput-dev xvfb xauth x11-utils xdotool openbox fonts-dejavu-core fonts-noto-cjk
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  libglib2.0-bin libglib2.0-dev
  dconf-gsettings-backend
  ibus ibus-hangul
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

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
