#!/usr/bin/env bash
# Installs every Debian 12 package Kestrane needs to build, test and run.
# Idempotent: does nothing (and says nothing) when everything is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins qt6-l10n-tools qt6-translations-l10n
  libicu-dev libsqlite3-dev libplist-dev nlohmann-json3-dev
  libmecab-dev mecab-ipadic-utf8
  libxcb1-dev libxcb-xfixes0-dev libxcb-xinput-dev libxcb-xkb-dev libxcb-xtest0-dev xvfb xauth x11-utils xdotool openbox feh fonts-dejavu-core fonts-noto-cjk
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  libglib2.0-bin libglib2.0-dev
  desktop-file-utils locales
  dconf-gsettings-backend
  gnome-settings-daemon-common libxkbcommon-dev xkb-data
  ibus ibus-hangul
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The settings' tests of numbers that keep their point under a decimal comma need a German
# locale; Debian generates none by default.
ensure_german_locale() {
  if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then return 0; fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
}

if [ ${#missing[@]} -eq 0 ]; then
  ensure_german_locale
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
ensure_german_locale
