#!/usr/bin/env bash
# Gathers every text the sources give to tr() into the translation files of the ten languages
# besides English (resources/translations/kestrane_<locale>.ts). Translations already made are
# kept; texts no longer in the sources are dropped. Run it after adding or changing a text.
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
locales=(zh_CN zh_TW ja ko de fr es pt_BR it ru)
files=()
for locale in "${locales[@]}"; do files+=("resources/translations/kestrane_${locale}.ts"); done
folders=()
for folder in Kestrane KestraneCore platform gesture MultitouchBridge; do
  [ -d "$folder" ] && folders+=("$folder")
done
"$lupdate" -silent -locations none -no-obsolete -source-language en -extensions cpp,h -I . -I platform "${folders[@]}" -ts "${files[@]}" 2> >(grep -v "Ignoring definition of undeclared qualified class" >&2)
