#!/usr/bin/env bash
# Records a touchpad's events with evemu-record (package evemu-tools) into a fixture that the
# frame assembler's tests take in: tests/fixtures/evemu/<name>.evemu.
#
#   scripts/record-touchpad.sh <name> <gesture>...   e.g.  scripts/record-touchpad.sh my-pad pinch spread
#
# Do the gestures named, in that order (a pinch: four fingers together; a spread: apart), then
# press Control-C. The touchpad is the first one sysfs lists, or $DEVICE (/dev/input/eventN).
# Reading it needs the rights Kestrane needs (README: "Letting Kestrane read the touchpad").
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  echo "usage: $0 <name> <pinch|spread>..." >&2
  exit 2
fi
name=$1
shift
for gesture in "$@"; do
  case "$gesture" in pinch|spread) ;; *) echo "unknown gesture: $gesture (pinch or spread)" >&2; exit 2 ;; esac
done
command -v evemu-record >/dev/null || { echo "evemu-record is missing: apt-get install evemu-tools" >&2; exit 1; }

device=${DEVICE:-}
if [ -z "$device" ]; then
  for entry in /sys/class/input/event*; do
    # Multitouch slots and positions (ABS_MT_SLOT, ABS_MT_POSITION_X/Y) and not a touchscreen.
    props=$(cat "$entry/device/properties" 2>/dev/null || echo 0)
    abs=$(cat "$entry/device/capabilities/abs" 2>/dev/null || echo 0)
    if [ $(( 0x${props##* } & 2 )) -eq 0 ] && [ $(( 0x${abs##* } >> 47 & 1 )) -eq 1 ] \
       && [ $(( 0x${abs##* } >> 53 & 3 )) -eq 3 ]; then
      device=/dev/input/$(basename "$entry")
      break
    fi
  done
fi
[ -n "$device" ] || { echo "no touchpad found; set DEVICE=/dev/input/eventN" >&2; exit 1; }

out=tests/fixtures/evemu/$name.evemu
echo "recording $device into $out: do $*, then press Control-C"
{
  echo "# gestures: $*"
  evemu-record "$device" || true
} >"$out"
echo "wrote $out; the assembler's tests read it (EvdevFrameAssembler.EveryRecordingGivesItsGestures)"
