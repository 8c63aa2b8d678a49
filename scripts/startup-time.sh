#!/usr/bin/env bash
# From exec to the first whole frame, beside `rofi -show drun` in the same run: on a private Xvfb
# display with openbox and a desktop picture (feh), a home of its own with 500 desktop entries of
# our own (Adwaita icons) besides the system's, warm caches (one start of each first, not
# counted), then each program started in turn --runs times. Per program, medians in ms since
# exec of: the screen's first change, the log line of Kestrane's first painted frame, and the
# screen at rest (Kestrane's opening animation included). Then Kestrane's start-up trace from the
# debug log of its last run.
#   bash scripts/startup-time.sh [--runs 7] [--size 2560x1600] [--build build] [--kestrane <program>]
#                                [--cores <list>] [--no-rofi]
# (--kestrane: another build's program to time, e.g. one of an older commit; --cores 6,7: the X
# server, the window manager, the bus and each program timed run on these processors only, as on
# a small machine, and the timer on the others, so that reading the screen takes nothing from them).
# Needs xvfb, openbox, dbus, feh and rofi (apt-get install feh rofi), and the build folder built
# with the targets kestrane and kestrane_start_time.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

runs=7
size=2560x1600
build=build
rofi=yes
program=
cores=
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift ;;
    --size) size=$2; shift ;;
    --build) build=$2; shift ;;
    --kestrane) program=$(realpath "$2"); shift ;;
    --cores) cores=$2; shift ;;
    --no-rofi) rofi=no ;;
    *) echo "startup-time.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [ "$rofi" = yes ] && ! command -v rofi >/dev/null; then
  echo "startup-time.sh: rofi is not installed (apt-get install rofi), or pass --no-rofi" >&2
  exit 2
fi

# The timer on the processors left over; everything started from here on stays on --cores.
pinned=()
timed=()
if [ -n "$cores" ]; then
  others=$(python3 -c 'import os, sys
mine = os.sched_getaffinity(0)
want = set()
for part in sys.argv[1].split(","):
    a, _, b = part.partition("-")
    want |= set(range(int(a), int(b or a) + 1))
rest = sorted(mine - want)
if not want <= mine or not rest:
    sys.exit("startup-time.sh: --cores must name some, not all, of the processors this script may use")
print(",".join(map(str, rest)))' "$cores")
  pinned=(taskset -c "$others")
  timed=(taskset -c "$cores")
  taskset -pc "$cores" $$ >/dev/null
fi

home=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache
export XDG_DATA_DIRS=/usr/local/share:/usr/share XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# 500 apps, their icons taken in turn from the Adwaita theme.
mapfile -t icons < <(ls /usr/share/icons/Adwaita/48x48/legacy | grep -v symbolic | sed 's/\.png$//')
for n in $(seq 500); do
  icon=${icons[$(((n - 1) % ${#icons[@]}))]}
  printf '[Desktop Entry]\nType=Application\nName=App %s %s\nExec=true\nIcon=%s\n' "$n" "$icon" "$icon" \
    >"$XDG_DATA_HOME/applications/app$n.desktop"
done

source scripts/x-session.sh
start_x_session "$size" "$home"
sleep 1

timer=$root/$build/scripts/kestrane_start_time
kestrane=${program:-$root/$build/Kestrane/kestrane}
marker="present: first frame committed"
echo "$(ls "$XDG_DATA_HOME/applications" | wc -l) desktop entries of our own, $(ls /usr/share/applications | wc -l) of the system; screen $size; $runs runs each"

# Warm: Kestrane renders its icon cache and writes its layout, rofi its cache.
"${pinned[@]}" "$timer" 8 "$home/warm.log" "$marker" -- "${timed[@]}" "$kestrane" -KNDebugLog YES >/dev/null
[ "$rofi" = yes ] && "${pinned[@]}" "$timer" 3 "$home/rofi.log" "" -- "${timed[@]}" rofi -show drun >/dev/null

for i in $(seq "$runs"); do
  "${pinned[@]}" "$timer" 6 "$home/kestrane.log" "$marker" -- "${timed[@]}" "$kestrane" -KNDebugLog YES \
    >>"$home/kestrane.txt"
  [ "$rofi" = yes ] && "${pinned[@]}" "$timer" 2 "$home/rofi.log" "" -- "${timed[@]}" rofi -show drun >>"$home/rofi.txt"
done

median() {
  sed -n "s/.*$1=\(-\?[0-9]*\).*/\1/p" "$2" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
report() {
  local name=$1 file=$2
  echo "$name: first change $(median first "$file") ms, first frame logged $(median line "$file") ms, at rest $(median settled "$file") ms (medians)"
  sed 's/^/  /' "$file"
}
report kestrane "$home/kestrane.txt"
[ "$rofi" = yes ] && report rofi "$home/rofi.txt"
echo "Kestrane's start-up trace (last run):"
grep -h "launch: trace\|$marker" "$home/kestrane.log" | sed 's/^/  /'
