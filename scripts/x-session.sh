# Sourced by the scripts that run the program to look at it: start_x_session <WxH> <home> starts a
# private Xvfb display of that size with openbox, a session bus with no services but those started
# after it, and a desktop picture (colour bands and discs) set on the root window by feh, which
# writes <home>/.fehbg. X_SESSION_DISPLAY names the display (else one is picked at random). It
# exports DISPLAY and DBUS_SESSION_BUS_ADDRESS; the caller's EXIT trap should end its jobs.

start_x_session() {
  local size=$1 home=$2
  python3 - "$home/picture.ppm" "$size" <<'PY'
import math, sys
w, h = map(int, sys.argv[2].split("x"))
rows = []
for y in range(h):
    row = bytearray()
    for x in range(w):
        r = int(60 + 120 * x / w); g = int(90 + 100 * y / h); b = 170
        for cx, cy, rad, col in ((0.3, 0.4, 0.18, (240, 170, 60)), (0.72, 0.62, 0.22, (90, 200, 140))):
            if math.hypot(x - cx * w, y - cy * h) < rad * h:
                r, g, b = col
        row += bytes((r, g, b))
    rows.append(bytes(row))
with open(sys.argv[1], "wb") as f:
    f.write(b"P6 %d %d 255\n" % (w, h))
    f.write(b"".join(rows))
PY
  local display=${X_SESSION_DISPLAY:-:$((90 + RANDOM % 100))}
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  export DISPLAY=$display
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  dbus-daemon --session --nofork --print-address=1 >"$home/bus" &
  for _ in $(seq 50); do [ -s "$home/bus" ] && break; sleep 0.1; done
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$home/bus")
  export DBUS_SESSION_BUS_ADDRESS
  openbox >/dev/null 2>&1 &
  feh --bg-fill "$home/picture.ppm"
}
