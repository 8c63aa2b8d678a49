#!/usr/bin/env bash
# Checks the shortcut in real Wayland sessions, headless: GNOME Shell (mutter) and KWin, each
# with private buses, a home, runtime folder and settings of its own. Kestrane runs through
# XWayland with a recorded shortcut (Control-Alt-K) in its settings; the compositor presses it
# (mutter's RemoteDesktop D-Bus API; KWin's fake-input protocol), then types "mango" and Return:
# the launcher showed with the keyboard when the fixture app Mango ran. Five rounds each.
# On GNOME the letters come as a quick typist types them: from 150 ms after the press, 50 ms
# apart; apps named after what is left when the first letters are lost ("Ango", "Ngo", "Go",
# "O") would take the Return instead. Each round also gives the time from the press to the
# launcher with the keyboard (XWayland's active window) and to the first letter.
#
# Not part of CI: it installs GNOME Shell and KWin (about 300 packages). As root.
# CONTROL_DESKTOP=none makes Kestrane see another desktop (no shortcut service): a control run,
# which should give 0 of 5.
#   bash scripts/wayland-desktops.sh [gnome|kde|both] [path/to/kestrane]
set -euo pipefail
self=$(realpath "$0")
which_desktops=${1:-both}
kestrane=$(realpath "${2:-$(dirname "$self")/../build/Kestrane/kestrane}")
rounds=${ROUNDS:-5}
[ -x "$kestrane" ] || { echo "no kestrane at $kestrane (build it first)" >&2; exit 2; }

outer_prepare() {
packages=(dbus-daemon dbus-bin libglib2.0-bin libglib2.0-dev gcc pkg-config xauth)
case "$which_desktops" in
  gnome) packages+=(gnome-shell mutter xwayland gnome-settings-daemon dconf-service) ;;
  kde) packages+=(kwin-wayland xwayland plasma-wayland-protocols libwayland-dev) ;;
  both) packages+=(gnome-shell mutter xwayland gnome-settings-daemon dconf-service kwin-wayland
                   plasma-wayland-protocols libwayland-dev) ;;
  *) echo "usage: $0 [gnome|kde|both] [kestrane]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi


# --- the presser of GNOME: one RemoteDesktop session per call ("keysym:1", "keysym:0", "sleep:ms").
cat > "$work/mutter-keys.c" <<'EOF'
#include <gio/gio.h>
#include <stdlib.h>
#include <string.h>
static GVariant* call(GDBusConnection* bus, const char* path, const char* interface, const char* method,
                      GVariant* arguments, const char* reply) {
    GError* error = NULL;
    GVariant* answer = g_dbus_connection_call_sync(bus, "org.gnome.Mutter.RemoteDesktop", path, interface, method,
                                                   arguments, reply ? G_VARIANT_TYPE(reply) : NULL,
                                                   G_DBUS_CALL_FLAGS_NONE, 5000, NULL, &error);
    if (!answer) { g_printerr("%s: %s\n", method, error->message); exit(1); }
    return answer;
}
int main(int argc, char** argv) {
    GError* error = NULL;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, NULL, &error);
    if (!bus) { g_printerr("%s\n", error->message); return 1; }
    GVariant* created = call(bus, "/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                             "CreateSession", NULL, "(o)");
    const char* session = NULL;
    g_variant_get(created, "(&o)", &session);
    const char* iface = "org.gnome.Mutter.RemoteDesktop.Session";
    g_variant_unref(call(bus, session, iface, "Start", NULL, NULL));
    gulong gap = 30;
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], "sleep:", 6) == 0) { g_usleep(1000 * strtoul(argv[i] + 6, NULL, 10)); continue; }
        if (strncmp(argv[i], "gap:", 4) == 0) { gap = strtoul(argv[i] + 4, NULL, 10); continue; }
        if (strcmp(argv[i], "mark") == 0) { g_print("%" G_GINT64_FORMAT "\n", g_get_real_time() / 1000); continue; }
        char* colon = strchr(argv[i], ':');
        if (!colon) return 2;
        const guint32 keysym = (guint32)strtoul(argv[i], NULL, 16);
        const gboolean pressed = atoi(colon + 1) != 0;
        g_variant_unref(call(bus, session, iface, "NotifyKeyboardKeysym", g_variant_new("(ub)", keysym, pressed), NULL));
        g_usleep(1000 * gap);
    }
    g_variant_unref(call(bus, session, iface, "Stop", NULL, NULL));
    g_variant_unref(created);
    return 0;
}
EOF

# --- the watcher of XWayland's active window: prints "<ms since 1970> <window> <its WM_CLASS>" per change.
cat > "$work/active-window.c" <<'EOF'
#include <xcb/xcb.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}
int main(void) {
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) return 1;
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_atom_t active = atom(c, "_NET_ACTIVE_WINDOW");
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    xcb_generic_event_t* e;
    while ((e = xcb_wait_for_event(c))) {
        struct timeval now;
        gettimeofday(&now, NULL);
        if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && ((xcb_property_notify_event_t*)e)->atom == active) {
            xcb_get_property_reply_t* p =
                xcb_get_property_reply(c, xcb_get_property(c, 0, root, active, XCB_ATOM_WINDOW, 0, 1), NULL);
            xcb_window_t w = p && xcb_get_property_value_length(p) == 4 ? *(xcb_window_t*)xcb_get_property_value(p) : 0;
            free(p);
            char klass[64] = "";
            if (w) {
                xcb_get_property_reply_t* k =
                    xcb_get_property_reply(c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 16), NULL);
                if (k) {
                    int n = xcb_get_property_value_length(k);
                    if (n > 63) n = 63;
                    memcpy(klass, xcb_get_property_value(k), (size_t)n);
                    for (int i = 0; i < n; ++i) if (!klass[i]) klass[i] = ',';
                    free(k);
                }
            }
            printf("%lld 0x%x %s\n", (long long)now.tv_sec * 1000 + now.tv_usec / 1000, w, klass);
            fflush(stdout);
        }
        free(e);
    }
    return 0;
}
EOF

# --- the presser of KWin: org_kde_kwin_fake_input ("evdevcode:1", "evdevcode:0", "sleep:ms").
cat > "$work/kwin-keys.c" <<'EOF'
#include <wayland-client.h>
#include "fake-input-client-protocol.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
static struct org_kde_kwin_fake_input* fake;
static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    (void)data;
    if (strcmp(interface, "org_kde_kwin_fake_input") == 0)
        fake = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, version < 4 ? version : 4);
}
static void global_remove(void* data, struct wl_registry* registry, uint32_t name) { (void)data; (void)registry; (void)name; }
static const struct wl_registry_listener listener = {global, global_remove};
int main(int argc, char** argv) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) { fprintf(stderr, "no Wayland display\n"); return 1; }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, NULL);
    wl_display_roundtrip(display);
    if (!fake) { fprintf(stderr, "no org_kde_kwin_fake_input\n"); return 1; }
    org_kde_kwin_fake_input_authenticate(fake, "kestrane-check", "press the shortcut");
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], "sleep:", 6) == 0) { usleep(1000 * (useconds_t)atoi(argv[i] + 6)); continue; }
        char* colon = strchr(argv[i], ':');
        if (!colon) return 2;
        org_kde_kwin_fake_input_keyboard_key(fake, (uint32_t)atoi(argv[i]), (uint32_t)atoi(colon + 1));
        wl_display_roundtrip(display);
        usleep(30000);
    }
    wl_display_disconnect(display);
    return 0;
}
EOF

# A system bus of our own (gnome-shell gives up without one) and the fixture app.
cat > "$work/system-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF

}

# Kestrane's settings for one desktop: Control-Alt-K recorded, and an app "Mango" that leaves a mark.
prepare_home() {
  local home=$1
  mkdir -p "$home/.config/kestrane" "$home/.local/share/applications" "$home/runtime" "$home/bin"
  chmod 700 "$home/runtime"
  cat > "$home/.config/kestrane/Kestrane.plist" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>shortcut.toggleLauncher</key>
  <dict><key>keyCode</key><integer>40</integer><key>modifiers</key><integer>1572864</integer></dict>
</dict>
</plist>
EOF
  printf '#!/bin/sh\ntouch "%s/mango-ran"\n' "$home" > "$home/bin/mango"
  chmod +x "$home/bin/mango"
  printf '[Desktop Entry]\nType=Application\nName=Mango\nExec=%s/bin/mango\n' "$home" \
    > "$home/.local/share/applications/mango.desktop"
  # What is left of "mango" when the first letters are lost opens one of these instead.
  printf '#!/bin/sh\ntouch "%s/decoy-ran"\n' "$home" > "$home/bin/decoy"
  chmod +x "$home/bin/decoy"
  for name in Ango Ngo Go O; do
    printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s/bin/decoy\n' "$name" "$home" \
      > "$home/.local/share/applications/decoy-$name.desktop"
  done
}

# Runs the rounds: $1 presses the shortcut, $2 types "mango" and Return. Prints "N of R".
run_rounds() {
  local press=$1 type=$2 home=$3 ok=0
  for round in $(seq 1 "$rounds"); do
    rm -f "$home/mango-ran"
    $press
    sleep 1.5
    $type
    for _ in $(seq 1 50); do [ -e "$home/mango-ran" ] && break; sleep 0.1; done
    if [ -e "$home/mango-ran" ] && [ ! -e "$home/decoy-ran" ]; then
      ok=$((ok + 1))
    else
      echo "  round $round: the launcher did not take the keys$([ -e "$home/decoy-ran" ] && echo ', another app opened')" >&2
    fi
    sleep 1.5
  done
  echo "$ok of $rounds"
}

inside_gnome() {
  local home=$HOME children=() before
  before=$(ls /tmp/.X11-unix 2>/dev/null || true)
  XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME gnome-shell --headless --wayland \
    --virtual-monitor 1920x1080 --wayland-display kestrane-gnome > "$home/gnome-shell.log" 2>&1 &
  children+=($!)
  for _ in $(seq 1 150); do
    gdbus introspect --session --dest org.gnome.Mutter.RemoteDesktop --object-path /org/gnome/Mutter/RemoteDesktop \
      >/dev/null 2>&1 && break
    sleep 0.2
  done
  sleep 3
  "$work/mutter-keys" ff1b:1 ff1b:0  # out of the Overview
  local display auth
  # XWayland's socket is the one the shell made (other X servers may run beside it).
  display=$(comm -13 <(echo "$before" | sort) <(ls /tmp/.X11-unix | sort) | sed -n 's/^X//p' | head -1)
  auth=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -1)
  # With the session's environment, as gnome-session starts it: its commands need the display.
  DISPLAY=":$display" XAUTHORITY="$auth" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME \
    WAYLAND_DISPLAY=kestrane-gnome GDK_BACKEND=wayland \
    /usr/libexec/gsd-media-keys > "$home/gsd-media-keys.log" 2>&1 &
  children+=($!)
  DISPLAY=":$display" XAUTHORITY="$auth" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=${CONTROL_DESKTOP:-GNOME} \
    XDG_DATA_DIRS="$home/.local/share:/usr/share" \
    "$kestrane" -KNDebugLog YES -KNStartHidden YES \
    > >(python3 -uc 'import sys, time
for line in sys.stdin: print("%d %s" % (time.time() * 1000, line), end="", flush=True)' > "$home/kestrane.log") 2>&1 &
  children+=($!)
  for _ in $(seq 1 100); do
    gsettings get org.gnome.settings-daemon.plugins.media-keys custom-keybindings 2>/dev/null |
      grep -q kestrane-toggle-launcher && break
    sleep 0.2
  done
  echo "  binding: $(gsettings get org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/kestrane-toggle-launcher/ binding 2>&1)" >> "$home/result.txt"
  DISPLAY=":$display" XAUTHORITY="$auth" "$work/active-window" > "$home/active.txt" 2>&1 &
  children+=($!)
  sleep 1
  # The press, then "mango" as a quick typist types it: from 150 ms after the press, 50 ms apart.
  # The letters come from a session of their own, started with the press's: keys sent in the
  # session that pressed the shortcut never reached any window, not even a second later.
  press() {
    rm -f "$home/decoy-ran"
    "$work/mutter-keys" gap:0 sleep:150 mark 6d:1 sleep:20 6d:0 sleep:30 61:1 sleep:20 61:0 sleep:30 \
      6e:1 sleep:20 6e:0 sleep:30 67:1 sleep:20 67:0 sleep:30 6f:1 sleep:20 6f:0 sleep:300 ff0d:1 ff0d:0 >> "$home/letters.txt" &
    "$work/mutter-keys" gap:0 ffe3:1 ffe9:1 mark 6b:1 sleep:20 6b:0 ffe9:0 ffe3:0 >> "$home/presses.txt"
    wait $!
  }
  typed_already() { :; }
  echo "  GNOME: $(run_rounds press typed_already "$home" 2>>"$home/result.txt")" >> "$home/result.txt"
  # From the press to the launcher window's taking the keyboard, per round.
  # and where that time went: to the running copy's show (the shortcut's command, the
  # hand-over), the show to its first frame, the frame to the keyboard (the compositor).
  python3 - "$home/presses.txt" "$home/active.txt" "$home/kestrane.log" "$home/letters.txt" >> "$home/result.txt" <<'PY'
import re, sys
presses = [int(l) for l in open(sys.argv[1]) if l.strip()]
letters = [int(l) for l in open(sys.argv[4]) if l.strip()]
changes = [l.split(None, 2) for l in open(sys.argv[2]) if l.strip()]
frames = []
for line in open(sys.argv[3], errors="replace"):
    m = re.match(r"(\d+) .*present: first frame committed in ([0-9.]+) ms", line)
    if m: frames.append((int(m.group(1)), float(m.group(2))))
rounds = []
for i, p in enumerate(presses):
    first = "first letter at %d ms, " % (letters[i] - p) if i < len(letters) else ""
    # A press that closed the launcher (a round that failed left it open) has no such change.
    later = [int(c[0]) for c in changes if p <= int(c[0]) < p + 3000 and len(c) > 2 and "kestrane" in c[2].lower()]
    frame = [(t, x) for t, x in frames if p <= t < p + 3000]
    if not later:
        rounds.append("never")
    elif frame:
        t, x = frame[0]
        rounds.append("%d ms (%sto the show %d, show to frame %d, frame to keyboard %d)" % (
            later[0] - p, first, t - x - p, x, later[0] - t))
    else:
        rounds.append("%d ms (%s)" % (later[0] - p, first.strip(" ,")))
print("  press to the launcher with the keyboard: " + "; ".join(rounds))
PY
  kill "${children[@]}" 2>/dev/null || true
}

inside_kde() {
  local home=$HOME
  press() { "$work/kwin-keys" 29:1 56:1 37:1 37:0 56:0 29:0; }
  type_mango() { "$work/kwin-keys" 50:1 50:0 30:1 30:0 49:1 49:0 34:1 34:0 24:1 24:0 sleep:300 28:1 28:0; }
  XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=${CONTROL_DESKTOP:-KDE} XDG_DATA_DIRS="$home/.local/share:/usr/share" \
    "$kestrane" -KNDebugLog YES -KNStartHidden YES > "$home/kestrane.log" 2>&1 &
  local child=$!
  sleep 5
  # KWin does not pass its session's output on: the result goes to a file.
  echo "  KDE: $(run_rounds press type_mango "$home" 2>>"$home/result.txt")" >> "$home/result.txt"
  kill "$child" 2>/dev/null || true
}

case "${INSIDE:-}" in
  gnome) inside_gnome; exit 0 ;;
  kde) inside_kde; exit 0 ;;
esac

work=$(mktemp -d /tmp/kestrane-wayland-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "${KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
outer_prepare

dbus-daemon --config-file="$work/system-bus.conf" --nofork --nopidfile &
pids+=($!)
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system_bus_socket"
gcc -O1 -o "$work/mutter-keys" "$work/mutter-keys.c" $(pkg-config --cflags --libs gio-2.0)
gcc -O1 -o "$work/active-window" "$work/active-window.c" $(pkg-config --cflags --libs xcb)

if [ "$which_desktops" != kde ]; then
  echo "GNOME Shell $(dpkg-query -W -f='${Version}' gnome-shell), headless:"
  prepare_home "$work/gnome"
  HOME="$work/gnome" XDG_CONFIG_HOME="$work/gnome/.config" XDG_DATA_HOME="$work/gnome/.local/share" \
    XDG_CACHE_HOME="$work/gnome/.cache" XDG_RUNTIME_DIR="$work/gnome/runtime" INSIDE=gnome work="$work" \
    dbus-run-session -- bash "$self" "$which_desktops" "$kestrane" >/dev/null 2>&1 || true
  cat "$work/gnome/result.txt" 2>/dev/null || echo "  GNOME: the session failed (see gnome-shell.log)"
  tail -5 "$work/gnome/kestrane.log" | sed 's/^/  log: /'
fi

if [ "$which_desktops" != gnome ]; then
  echo "KWin $(dpkg-query -W -f='${Version}' kwin-wayland), headless:"
  protocol=/usr/share/plasma-wayland-protocols/fake-input.xml
  wayland-scanner client-header "$protocol" "$work/fake-input-client-protocol.h"
  wayland-scanner private-code "$protocol" "$work/fake-input-protocol.c"
  gcc -O1 -I"$work" -o "$work/kwin-keys" "$work/kwin-keys.c" "$work/fake-input-protocol.c" \
    $(pkg-config --cflags --libs wayland-client)
  # kwin_wayland carries a file capability that exec refuses in a container: a copy runs.
  mkdir -p "$work/kwin"
  cp "$(command -v kwin_wayland)" "$work/kwin/kwin_wayland"
  prepare_home "$work/kde"
  HOME="$work/kde" XDG_CONFIG_HOME="$work/kde/.config" XDG_DATA_HOME="$work/kde/.local/share" \
    XDG_CACHE_HOME="$work/kde/.cache" XDG_RUNTIME_DIR="$work/kde/runtime" INSIDE=kde work="$work" \
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    dbus-run-session -- "$work/kwin/kwin_wayland" --virtual --xwayland --width 1920 --height 1080 \
    --socket kestrane-kwin --no-lockscreen --exit-with-session "bash $self $which_desktops $kestrane" \
    > "$work/kde/kwin.log" 2>&1 || true
  cat "$work/kde/result.txt" 2>/dev/null || echo "  KDE: the session failed (see kwin.log)"
  tail -5 "$work/kde/kestrane.log" | sed 's/^/  log: /'
fi
