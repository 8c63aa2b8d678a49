/*
 * Replaces the built-in English names with those found in two property lists. Each list is a
 * dictionary of localizations, and each localization a dictionary from keys to texts; the best
 * match for the language is picked per list. A list is converted completely before any name is
 * touched, so an unreadable one changes nothing. The two files are independent: one can fail while
 * the other still gives its names.
 */
#include "Kestrane/triggers/TrackpadSettingsNames.h"

#include "KestraneCore/text/LocalizationMatcher.h"
#include "foundation/FileReader.h"
#include "foundation/PropertyList.h"

#include <map>
#include <vector>

namespace kestrane {

namespace {

using Table = std::map<std::string, QString>;

// One localization of a table: the best match of the file's localizations for the language
// ("LocProvenance" is none), if its value is a dictionary of strings only.
std::optional<Table> readTable(std::string_view bytes, std::string_view language) {
    const std::optional<PropertyList> list = PropertyList::parse(bytes);
    if (!list) return std::nullopt;
    const auto* top = list->dictionary();
    if (top == nullptr) return std::nullopt;
    std::vector<std::string> localizations;
    for (const auto& [key, value] : *top)
        if (key != "LocProvenance") localizations.push_back(key);
    if (localizations.empty()) return std::nullopt;
    const std::optional<std::string> chosen = LocalizationMatcher(localizations).match(language);
    if (!chosen) return std::nullopt;
    // Relies on the match being one of the keys collected above, since at() throws for a key that
    // is not there.
    const auto* strings = top->at(*chosen).dictionary();
    if (strings == nullptr) return std::nullopt;
    Table table;
    for (const auto& [key, value] : *strings) {
        const auto* text = std::get_if<std::string>(&value.value);
        // A single value of another type rejects the whole localization, so its names are never
        // applied in part.
        if (text == nullptr) return std::nullopt;
        table[key] = QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
    }
    return table;
}

// A key the table lacks leaves the name as it was, so a partial table gives a mix of its texts and
// the earlier ones.
void take(const Table& table, const char* key, QString& name) {
    if (const auto found = table.find(key); found != table.end()) name = found->second;
}

}  // namespace

const std::filesystem::path& TrackpadSettingsNames::resources() {
    static const std::filesystem::path folder(
        "/System/Library/ExtensionKit/Extensions/TrackpadExtension.appex/Contents/Resources");
    return folder;
}

void TrackpadSettingsNames::apply(std::string_view bytes, std::string_view language, bool infoPlist,
                                  TrackpadSettingsNames& names) {
    // Checked here as well as in load(), because apply() is public and can be handed bytes that no
    // file reader has limited.
    if (bytes.size() > maximumTableSize) return;
    const std::optional<Table> table = readTable(bytes, language);
    if (!table) return;
    if (infoPlist) {
        take(*table, "CFBundleDisplayName", names.trackpad);
        return;
    }
    take(*table, "Point & Click", names.pointAndClick);
    take(*table, "Scroll & Zoom", names.scrollAndZoom);
    take(*table, "More Gestures", names.moreGestures);
    take(*table, "GNAME_LAUNCHPAD", names.apps);
    take(*table, "GNAME_LAUNCHPAD_LABEL", names.appsGesture);
    take(*table, "GNAME_SHOWDESKTOP", names.showDesktop);
    take(*table, "GNAME_SHOWDESKTOP_LABEL", names.showDesktopGesture);
}

TrackpadSettingsNames TrackpadSettingsNames::load(std::string_view language) { return load(language, resources()); }

TrackpadSettingsNames TrackpadSettingsNames::load(std::string_view language, const std::filesystem::path& folder) {
    // Starts out with the English defaults, which remain wherever neither table has an entry.
    TrackpadSettingsNames names;
    // Regular files of a bounded size only: a FIFO or /dev/zero put there must not hang or
    // exhaust the reader.
    if (auto bytes = FileReader::read(folder / "Localizable.loctable", maximumTableSize)) {
        apply(bytes.value(), language, false, names);
    }
    if (auto bytes = FileReader::read(folder / "InfoPlist.loctable", maximumTableSize)) {
        apply(bytes.value(), language, true, names);
    }
    return names;
}

}  // namespace kestrane
