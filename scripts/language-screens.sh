#!/usr/bin/env bash
# Kestrane in other interface languages, as a user sees it, to look at: on a private Xvfb display
# with openbox, a home of its own with desktop entries translated the way Debian's are, two app
# bundles (one whose program is missing, for an alert) and a desktop picture, the real program is
# started once per language and the screen is grabbed: the launcher, a context menu, the more
# menu, the alert of an app that cannot open, the uninstall sheet and each settings pane.
#   bash scripts/language-screens.sh <output folder> [--size 1440x900] [--dark] [language …]
# Languages are locale names (de ru ja zh_CN, the default). Needs xvfb, openbox, dbus, feh,
# xdotool, and build/ built with the targets kestrane and kestrane_screen_frames (and, for
# --dark, kestrane_fake_portal, which says dark on the session bus as a desktop's portal does).
# The pictures are <folder>/<language>-<size>[-dark]-<view>.png, beside each run's log.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

out=${1:?usage: language-screens.sh <output folder> [--size WxH] [language …]}
shift
size=1440x900
scheme=
languages=()
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size=$2; shift ;;
    --dark) scheme=-dark ;;
    -*) echo "language-screens.sh: unknown option $1" >&2; exit 2 ;;
    *) languages+=("$1") ;;
  esac
  shift
done
[ ${#languages[@]} -gt 0 ] || languages=(de ru ja zh_CN)
width=${size%x*}
height=${size#*x}

mkdir -p "$out"
out=$(cd "$out" && pwd)
home=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache
export XDG_DATA_DIRS=$home/share XDG_RUNTIME_DIR=$home/run XDG_CURRENT_DESKTOP= XDG_SESSION_ID=
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_RUNTIME_DIR" "$home/share" "$home/Applications"
chmod 700 "$XDG_RUNTIME_DIR"
ln -s /usr/share/icons "$home/share/icons"

# Apps with the names their translations give them (id|icon|English|de|ru|ja|zh_CN).
while IFS='|' read -r id icon en de ru ja zh; do
  printf '[Desktop Entry]\nType=Application\nName=%s\nName[de]=%s\nName[ru]=%s\nName[ja]=%s\nName[zh_CN]=%s\nExec=true\nIcon=%s\n' \
    "$en" "$de" "$ru" "$ja" "$zh" "$icon" >"$XDG_DATA_HOME/applications/$id.desktop"
done <<'APPS'
files|system-file-manager|Files|Dateien|Файлы|ファイル|文件
editor|accessories-text-editor|Text Editor|Texteditor|Текстовый редактор|テキストエディター|文本编辑器
calculator|accessories-calculator|Calculator|Taschenrechner|Калькулятор|電卓|计算器
charmap|accessories-character-map|Character Map|Zeichentabelle|Таблица символов|文字マップ|字符映射表
monitor|utilities-system-monitor|System Monitor|Systemüberwachung|Системный монитор|システムモニター|系统监视器
terminal|utilities-terminal|Terminal|Terminal|Терминал|端末|终端
disks|drive-harddisk|Disks|Laufwerke|Диски|ディスク|磁盘
screenshot|applets-screenshooter|Screenshot|Bildschirmfoto|Снимок экрана|スクリーンショット|截图
archive|package-x-generic|Archive Manager|Archivverwaltung|Менеджер архивов|アーカイブマネージャー|归档管理器
mail|mail-send-receive|Mail|E-Mail|Почта|メール|邮件
browser|web-browser|Web|Web|Веб|ウェブ|Web 浏览器
help|help-browser|Help|Hilfe|Справка|ヘルプ|帮助
fonts|preferences-desktop-font|Fonts|Schriften|Шрифты|フォント|字体
keyboard|input-keyboard|Keyboard Layouts|Tastaturbelegungen|Раскладки клавиатуры|キーボードレイアウト|键盘布局
printers|printer|Printers|Drucker|Принтеры|プリンター|打印机
sound|audio-speakers|Sound Recorder|Tonaufnahmeprogramm|Звукозапись|サウンドレコーダー|录音机
clocks|appointment-soon|Clocks|Uhren|Часы|時計|时钟
contacts|x-office-address-book|Contacts|Kontakte|Контакты|連絡先|联系人
access|preferences-desktop-accessibility|Accessibility Settings|Barrierefreiheitseinstellungen|Настройки специальных возможностей|アクセシビリティ設定|辅助功能设置
APPS

# A bundle to uninstall, and an app whose program the system cannot run (it cannot open).
bundle() {
  mkdir -p "$home/Applications/$1.app/Contents/MacOS"
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>CFBundleIdentifier</key><string>%s</string><key>CFBundleExecutable</key><string>%s</string><key>CFBundleName</key><string>%s</string></dict></plist>\n' \
    "$2" "$1" "$1" >"$home/Applications/$1.app/Contents/Info.plist"
}
bundle Example com.example.app
printf '#!/bin/sh\nsleep 1000\n' >"$home/Applications/Example.app/Contents/MacOS/Example"
chmod +x "$home/Applications/Example.app/Contents/MacOS/Example"
mkdir -p "$home/.config/com.example.app" && echo settings >"$home/.config/com.example.app/settings.ini"
mkdir -p "$home/bin"
printf '\x7fELF, but not really\n' >"$home/bin/broken" && chmod +x "$home/bin/broken"
printf '[Desktop Entry]\nType=Application\nName=Broken\nExec=%s\nIcon=dialog-error\n' "$home/bin/broken" \
  >"$XDG_DATA_HOME/applications/broken.desktop"

source scripts/x-session.sh
start_x_session "$size" "$home"
[ -z "$scheme" ] || "$root/build/tests/kestrane_fake_portal" 1 &
sleep 1

frames=$root/build/scripts/kestrane_screen_frames
kestrane=$root/build/Kestrane/kestrane

# The screen as it is now, into <language>-<size>-<view>.png.
shot() {
  rm -rf "$home/grab"
  "$frames" "$home/grab" 10 0.001 -- true >/dev/null
  mv "$(ls "$home"/grab/*.png | tail -1)" "$out/$language-$size$scheme-$1.png"
}
waitlog() {
  for _ in $(seq 200); do grep -q "$1" "$home/log" && return 0; sleep 0.1; done
  echo "language-screens.sh: no \"$1\" in the log" >&2
  return 1
}
# Where the first cell's icon and the more button are: the program's own geometry, for these sizes.
case $size in
  1366x768) first=(180 122) more=(805 32) ;;
  1440x900) first=(189 142) more=(848 37) ;;
  2560x1600) first=(335 258) more=(1491 66) ;;
  *) echo "language-screens.sh: no click points for $size" >&2; exit 2 ;;
esac
search() {
  xdotool type --delay 60 "$1"
  sleep 1
}

for language in "${languages[@]}"; do
  export LANGUAGE=$language LANG=$language.UTF-8
  unset LC_ALL LC_MESSAGES
  rm -rf "$XDG_DATA_HOME/Kestrane" "$XDG_CONFIG_HOME/Kestrane"
  : >"$home/log"
  "$kestrane" -KNDebugLog YES 2>>"$home/log" &
  running=$!
  waitlog "first frame committed"
  sleep 2
  shot launcher
  xdotool mousemove "${first[@]}" sleep 0.3 click 3 sleep 0.8
  shot context-menu
  xdotool key Escape sleep 0.5
  xdotool mousemove "${more[@]}" sleep 0.3 click 1 sleep 0.8
  shot more-menu
  xdotool key Escape sleep 0.5
  search Broken
  xdotool key Return sleep 1.5
  shot alert
  xdotool key Return sleep 0.5
  "$kestrane" >/dev/null 2>&1 || true
  sleep 1.5
  search Example
  xdotool mousemove "${first[@]}" sleep 0.3 click 3 sleep 0.8 key Up Return sleep 1.5
  shot uninstall-sheet
  xdotool key Escape sleep 0.5
  for pane in general appearance apps advanced about; do
    "$kestrane" -KNShowSettingsPane "$pane" >/dev/null 2>&1
    sleep 1.5
    shot "settings-$pane"
  done
  kill -TERM "$running"
  wait "$running" || true
  cp "$home/log" "$out/$language-$size$scheme.log"
done
ls "$out"
