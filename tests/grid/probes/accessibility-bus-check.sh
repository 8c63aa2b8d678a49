#!/usr/bin/env bash
# Starts an X server, a session bus with the AT-SPI bus and the grid probe, and reads the grid
# from outside with the reader. Exit 77 (with the reason on standard error) when a part of that
# cannot run here; otherwise the reader's status, its JSON on standard output and the probe's
# output in the file named by the third argument.
#   accessibility-bus-check.sh <probe> <reader.py> <probe output file>
set -u
probe=$1
reader=$2
probe_out=$3

skip() { echo "$1" >&2; exit 77; }

command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core (the AT-SPI bus launcher) is not installed"
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3 || true)
[ -n "$python" ] && "$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

workdir=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$workdir"' EXIT
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$workdir/display" ] && break
  kill -0 $xvfb 2>/dev/null || skip "Xvfb could not start: $(tail -1 "$workdir/xvfb.log")"
  sleep 0.1
done
[ -s "$workdir/display" ] || skip "Xvfb did not report its display"
export DISPLAY=":$(head -1 "$workdir/display")"

export PROBE="$probe" READER="$reader" PROBE_OUT="$probe_out" PYTHON="$python"
dbus-run-session -- bash -c '
  set -u
  # The session bus starts the AT-SPI bus on demand; without it no client can read anything.
  if ! timeout 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
       >/dev/null 2>"$PROBE_OUT.bus"; then
    echo "the AT-SPI bus cannot start: $(tail -1 "$PROBE_OUT.bus")" >&2
    exit 77
  fi
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$PROBE" >"$PROBE_OUT" 2>"$PROBE_OUT.err" &
  probe=$!
  timeout 60 "$PYTHON" "$READER" "$(basename "$PROBE")"
  status=$?
  sleep 0.3
  kill $probe 2>/dev/null
  wait $probe 2>/dev/null
  exit $status
'
