#!/usr/bin/env python3
"""Checks the interface translations and that every text a person reads can be translated.

Usage: check-translations.py <source root>

- Every text in every resources/translations/*.ts has a finished translation.
- A translation differs from the English unless the text is a name (same-as-english.txt).
- A translation has the same placeholders (%1 … %99, %n) as its English.
- No widget, menu or alert is given a bare literal: texts go through tr() or translate().
Prints each fault and a closing count; exits 1 when there is any.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(?:n|L?\d{1,2})")
# Calls that put text in front of a person, given a literal that holds a word.
SETTERS = (
    r"setText|setWindowTitle|setToolTip|setPlaceholderText|setInformativeText|setDetailedText|"
    r"setAccessibleName|setAccessibleDescription|setTitle|setStatusTip|addAction|addMenu|"
    r"addButton|setLabelText|showMessage|setItemText|addItem|addTab|setTabText|setWhatsThis"
)
BARE_LITERAL = re.compile(
    r"\b(?:" + SETTERS + r")\(\s*(?:QStringLiteral|QString::fromUtf8|QString|QLatin1String|u)?\(?\s*\"([^\"]*)\""
)
WORD = re.compile(r"[A-Za-z]{2,}")


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text or ""))


def names_kept_in_english(root):
    same_file = os.path.join(root, "resources", "translations", "same-as-english.txt")
    same = set()
    if os.path.exists(same_file):
        for line in open(same_file, encoding="utf-8"):
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                same.add(line)
    return same


def check_translations(root, faults, same):
    folder = os.path.join(root, "resources", "translations")
    files = sorted(f for f in os.listdir(folder) if f.endswith(".ts"))
    if not files:
        faults.append("no translation files in resources/translations")
    texts = None
    for name in files:
        tree = ET.parse(os.path.join(folder, name))
        seen = set()
        for context in tree.getroot().iter("context"):
            context_name = context.findtext("name")
            for message in context.iter("message"):
                source = message.findtext("source") or ""
                seen.add((context_name, source))
                translation = message.find("translation")
                where = f"{name}: {context_name}: \"{source}\""
                kind = translation.get("type") if translation is not None else "missing"
                if kind in ("vanished", "obsolete"):
                    continue
                if translation is None or kind == "unfinished":
                    faults.append(f"{where}: not translated")
                    continue
                forms = [f.text or "" for f in translation.iter("numerusform")]
                if not forms:
                    forms = [translation.text or ""]
                for form in forms:
                    if not form.strip():
                        faults.append(f"{where}: empty translation")
                    elif form == source and source not in same and WORD.search(source):
                        faults.append(f"{where}: the same as the English")
                    expected = placeholders(source)
                    if message.get("numerus") == "yes":
                        # A plural form may leave the count out ("one app" in some languages).
                        if [p for p in placeholders(form) if p != "%n"] != [p for p in expected if p != "%n"]:
                            faults.append(f"{where}: placeholders {placeholders(form)} instead of {expected}")
                    elif placeholders(form) != expected:
                        faults.append(f"{where}: placeholders {placeholders(form)} instead of {expected}")
        if texts is None:
            texts = seen
        elif seen != texts:
            faults.append(f"{name}: holds other texts than {files[0]} (run scripts/update-translations.sh)")


def check_sources(root, faults, same):
    for top in ("Kestrane", "MultitouchBridge", "platform"):
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for folder, _, names in os.walk(base):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                for number, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
                    stripped = line.strip()
                    if stripped.startswith("//"):
                        continue
                    for literal in BARE_LITERAL.findall(line):
                        if WORD.search(literal) and literal not in same:
                            faults.append(f"{os.path.relpath(path, root)}:{number}: \"{literal}\" is not translated")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    faults = []
    same = names_kept_in_english(root)
    check_translations(root, faults, same)
    check_sources(root, faults, same)
    for fault in faults:
        print(fault)
    print(f"translations: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
