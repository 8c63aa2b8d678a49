/*
 * Builds layout documents from short strings and turns them back into strings, so that tests can
 * state input and expected result in one line. layout() cuts the text at bars into pages and each
 * page into app tokens and braced folders, which folder(), apps() and app() turn into values with
 * ids derived from their names. The describe() overloads go the other way, with nameOf() undoing
 * app(), and PrintTo() puts the result into failure messages.
 */
#pragma once

// A compact text form of layout documents for the engine's tests:
//   "A B {Games: c d / e} | F"
// is two pages; the first holds apps A and B and a folder named Games (id uuidFor("Games"))
// whose pages hold c d and e. An app token X stands for app("X").

#include "KestraneCore/layout/LayoutDocument.h"
#include "KestraneCore/layout/LayoutEngine.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrane::test {

inline AppIdentity app(const std::string& name) {
    return AppIdentity("com.example." + name, "/Applications/" + name + ".app");
}

// A fixed id per label, so tests can name folders and pages.
inline Uuid uuidFor(const std::string& label) {
    // The first eight bytes come from the label's hash, the rest are the first eight characters of
    // the label, padded with zeros. std::hash promises equal results only within one run, so these
    // ids must not go into fixtures.
    std::array<std::uint8_t, 16> bytes{};
    const std::size_t h = std::hash<std::string>{}(label);
    for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(h >> (8 * i));
    for (std::size_t i = 0; i < label.size() && i < 8; ++i) bytes[8 + i] = static_cast<std::uint8_t>(label[i]);
    return Uuid(bytes);
}

inline Uuid pageID(std::size_t index) { return uuidFor("page " + std::to_string(index)); }

inline std::string nameOf(const AppIdentity& identity) {
    const std::string prefix = "/Applications/";
    std::string path = identity.path;
    // Undoes app(): /Applications/Games.app becomes Games. A path outside that folder keeps its
    // directories, which makes a stray identity stand out in a failure.
    if (path.rfind(prefix, 0) == 0) path = path.substr(prefix.size());
    if (path.size() > 4 && path.substr(path.size() - 4) == ".app") path.resize(path.size() - 4);
    return path;
}

inline std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

inline std::vector<AppIdentity> apps(const std::string& names) {
    std::vector<AppIdentity> out;
    for (const auto& word : words(names)) out.push_back(app(word));
    return out;
}

inline LayoutFolder folder(const std::string& name, const std::string& pages) {
    LayoutFolder folder;
    folder.id = uuidFor(name);
    folder.name = name;
    std::string page;
    // Cuts at slashes: "c d / e" gives one page with c and d and one with e. Empty text gives a
    // folder with no pages, and a slash as the very last character adds no empty page, though a
    // space after it does.
    std::istringstream in(pages);
    while (std::getline(in, page, '/')) folder.pages.push_back(apps(page));
    return folder;
}

// Pages get ids pageID(0), pageID(1), ...
inline LayoutDocument layout(const std::string& text) {
    LayoutDocument document;
    // Blank text means no pages at all, while a bar parts two pages even if one is empty: "A |"
    // has two.
    if (words(text).empty()) return document;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        const std::string page = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        LayoutPage built{pageID(document.pages.size()), {}};
        std::size_t at = 0;
        while (at < page.size()) {
            if (page[at] == ' ') {
                ++at;
            } else if (page[at] == '{') {
                const std::size_t close = page.find('}', at);
                const std::size_t colon = page.find(':', at);
                // The bars were cut first, so a folder must close within its page. The colon has
                // to come before the brace, or the lengths below would be wrong.
                if (close == std::string::npos || colon == std::string::npos || colon > close) {
                    throw std::invalid_argument("bad folder in " + page);
                }
                // For "{Games: c d}" colon is 6 and close is 11: the name is the 5 characters from
                // 1, the pages text the 4 characters from 7.
                built.items.push_back(LayoutItem::folder(
                    folder(page.substr(at + 1, colon - at - 1), page.substr(colon + 1, close - colon - 1))));
                at = close + 1;
            } else {
                // A name runs up to the next space or the page's end, so a brace must be set off
                // from it by a space.
                const std::size_t end = std::min(page.find(' ', at), page.size());
                built.items.push_back(LayoutItem::app(app(page.substr(at, end - at))));
                at = end;
            }
        }
        document.pages.push_back(std::move(built));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return document;
}

// The inverse of layout(), without ids.
inline std::string describe(const std::vector<LayoutItem>& items) {
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += ' ';
        if (const auto* identity = item.asApp()) {
            out += nameOf(*identity);
            continue;
        }
        const auto& f = *item.asFolder();
        out += '{' + f.name + ':';
        for (std::size_t p = 0; p < f.pages.size(); ++p) {
            // The spacing matches the notation: a folder with c and d, then e, gives "{Games: c d
            // / e}", and an empty second page ends as " /}".
            if (p > 0) out += " /";
            for (const auto& member : f.pages[p]) out += ' ' + nameOf(member);
        }
        out += '}';
    }
    return out;
}

inline std::string describe(const LayoutDocument& document) {
    std::string out;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        // An empty page leaves nothing beside its bar, so a trailing one shows as "B A | ".
        if (p > 0) out += " | ";
        out += describe(document.pages[p].items);
    }
    return out;
}

inline std::string describe(const std::vector<AppIdentity>& list) {
    std::string out;
    for (const auto& identity : list) out += (out.empty() ? "" : " ") + nameOf(identity);
    return out;
}

}  // namespace kestrane::test

namespace kestrane {

// Readable failures for document comparisons.
inline void PrintTo(const LayoutDocument& document, std::ostream* out) {
    *out << '"' << test::describe(document) << "\" (schema " << document.schemaVersion << ", " << document.hidden.size()
         << " hidden, " << document.hiddenPlaces.size() << " places, " << document.renamed.size() << " names)";
}

}  // namespace kestrane
