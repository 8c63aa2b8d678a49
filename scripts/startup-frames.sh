#!/usr/bin/env bash
# What a new user sees from running `kestrane` until its launcher is whole: on a private Xvfb
# display with openbox (and picom with --picom), a home of its own with 123 desktop entries that
# use the Adwaita icons and a desktop picture set with feh, the screen is grabbed every 50 ms
# from the start, first with an empty icon cache, then with the cache the first run left. With
# --rofi, `rofi -show drun` is grabbed the same way, to compare. Then, in a copy that runs, the
# launcher is closed with Escape and opened again by a second start, grabbed every 25 ms. Look at the pictures: each run's
# folder has one PNG per grab, named by milliseconds since the start, and frames.txt.
#   bash scripts/startup-frames.sh <output folder> [--picom] [--rofi] [--size 1440x900]
# Needs xvfb, openbox, dbus, feh (and picom, rofi for those runs), and build/ built with the
# targets kestrane and kestrane_screen_frames.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

out=${1:?usage: startup-frames.sh <output folder> [--picom] [--rofi] [--size WxH]}
shift
compositor=no
rofi=no
size=1440x900
while [ $# -gt 0 ]; do
  case "$1" in
    --picom) compositor=yes ;;
    --rofi) rofi=yes ;;
    --size) size=$2; shift ;;
    *) echo "startup-frames.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

mkdir -p "$out"
out=$(cd "$out" && pwd)
home=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache
export XDG_DATA_DIRS=/usr/local/share:/usr/share XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# 123 apps, each with an icon of the Adwaita theme.
icons=$(ls /usr/share/icons/Adwaita/48x48/legacy | grep -v symbolic | sed 's/\.png$//' | head -123)
n=0
for icon in $icons; do
  n=$((n + 1))
  name=$(echo "$icon" | sed 's/-/ /g; s/\b\(.\)/\u\1/g')
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=true\nIcon=%s\n' "$name" "$icon" \
    >"$XDG_DATA_HOME/applications/app$n.desktop"
done

# A desktop picture, set by feh, on a display and bus of its own.
source scripts/x-session.sh
start_x_session "$size" "$home"
if [ "$compositor" = yes ]; then picom --backend xrender >/dev/null 2>&1 & fi
sleep 1

frames=$root/build/scripts/kestrane_screen_frames
kestrane=$root/build/Kestrane/kestrane
echo "$(ls "$XDG_DATA_HOME/applications" | wc -l) desktop entries of our own; compositor: $compositor"
"$frames" "$out/cold" 50 5 -- "$kestrane" -KNDebugLog YES 2>"$out/cold.log"
sleep 1
"$frames" "$out/warm" 50 5 -- "$kestrane" -KNDebugLog YES 2>"$out/warm.log"
# Closing and opening again in a running copy: Escape closes, a second start opens.
"$kestrane" -KNDebugLog YES 2>"$out/running.log" &
running=$!
sleep 3
"$frames" "$out/close" 25 1 -- xdotool key Escape
"$frames" "$out/reopen" 25 1 -- "$kestrane"
kill -TERM "$running"
wait "$running" || true
if [ "$rofi" = yes ]; then
  sleep 1
  "$frames" "$out/rofi" 50 2 -- rofi -show drun
fi
grep -h "first frame" "$out"/cold.log "$out"/warm.log || true
