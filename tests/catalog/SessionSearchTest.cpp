// Search over real-looking desktop entries, each translated into many languages, in sessions
// of different languages: an app is found by its plain name and by its names in the session's
// languages (with their transliterations), never by a translation the user does not read.

#include "KestraneCore/catalog/DesktopEntryScanner.h"
#include "KestraneCore/search/SearchIndex.h"

#include <gtest/gtest.h>

#include <map>

using namespace kestrane;
namespace fs = std::filesystem;
using Tier = SearchIndex::Tier;

namespace {

const fs::path entries = fs::path(KESTRANE_TEST_FIXTURES) / "translated-entries" / "applications";

struct Session {
    std::string name;
    std::vector<std::string> languages;
    std::string collation;
    // Kana readings of Japanese names, as the launcher builds them when Japanese is read.
    bool japaneseReadings = false;
};

const Session english{"English", {"en-US"}, "en_US"};
const Session german{"German", {"de-DE"}, "de_DE"};
const Session chinese{"Chinese", {"zh-CN"}, "zh_CN"};

std::vector<AppRecord> scan(const Session& session) {
    DesktopEntryScanner scanner({{entries, true}}, {});
    const std::vector<std::string> languages = session.languages;
    scanner.languages = [languages] { return languages; };
    scanner.programExists = [](const std::string&) { return true; };
    return scanner.scan({});
}

// The matches as "file name (tier)", best first.
std::vector<std::string> find(const Session& session, std::string_view query) {
    static const char* const tiers[] = {"name", "word", "substring", "bundle"};
    const SearchIndex index(scan(session), LocalizedComparator(session.collation), session.japaneseReadings);
    std::vector<std::string> found;
    for (const auto& match : index.search(query, [](const AppIdentity&) { return std::nullopt; })) {
        std::string file = fs::path(match.identity.path).stem().string();
        found.push_back(file + " (" + tiers[static_cast<int>(match.tier)] + ")");
    }
    return found;
}

struct Row {
    const Session* session;
    std::string query;
    std::vector<std::string> expected;
};

}  // namespace

TEST(SessionSearchTest, KeepsThePlainNameAndTheNamesOfTheSessionsLanguages) {
    std::map<std::string, std::vector<std::string>> names;
    for (const auto& record : scan(german)) names[record.fileName] = record.localizedNames;
    // Shown in German, the plain name beside it; Catalan, Xhosa, Chinese and the rest are gone.
    EXPECT_EQ(names.at("org.gnome.Calculator"), std::vector<std::string>{"Calculator"});
    EXPECT_EQ(names.at("org.gnome.FileRoller"), std::vector<std::string>{"Archive Manager"});
    EXPECT_EQ(names.at("vim"), std::vector<std::string>{});

    for (const auto& record : scan(chinese)) names[record.fileName] = record.localizedNames;
    EXPECT_EQ(names.at("org.gnome.Calculator"), std::vector<std::string>{"Calculator"});
    EXPECT_EQ(names.at("thunar-bulk-rename"), std::vector<std::string>{"Bulk Rename"});

    for (const auto& record : scan(english)) {
        EXPECT_EQ(record.localizedNames, std::vector<std::string>{}) << record.fileName;
    }
}

TEST(SessionSearchTest, FindsAppsOnlyByNamesInTheSessionsLanguages) {
    const std::vector<Row> rows{
        // The Catalan "Canvia el nom…" of Bulk Rename is no match for "c" in English.
        // Visual Studio Code by its file name, "code".
        {&english, "c", {"org.gnome.Calculator (name)", "gucharmap (name)", "code (name)"}},
        // In German display order: Taschenrechner, Visual Studio Code, Zeichentabelle.
        {&german, "c", {"org.gnome.Calculator (name)", "code (name)", "gucharmap (name)"}},
        // Chinese readers type the pinyin of 批量重命名 (chong ming ming).
        {&chinese,
         "c",
         {"org.gnome.Calculator (name)", "gucharmap (name)", "code (name)", "thunar-bulk-rename (word)"}},
        // 文本编辑器 (wen ben …) answers "web" only where it is read.
        {&english, "web", {"org.gnome.Epiphany (name)"}},
        {&german, "web", {"org.gnome.Epiphany (name)"}},
        {&chinese,
         "web",
         {"org.gnome.Epiphany (name)", "org.gnome.TextEditor (name)", "org.gnome.TextEditor.Settings (name)"}},
        {&english, "code", {"code (name)"}},
        {&english, "vim", {"vim (name)"}},
        {&german, "vim", {"vim (name)"}},
        // The German name only in the German session, with the English one beside it.
        {&english, "rechner", {}},
        {&german, "rechner", {"org.gnome.Calculator (substring)"}},
        {&german, "tasch", {"org.gnome.Calculator (name)"}},
        {&german, "calc", {"org.gnome.Calculator (name)"}},
        {&german, "einst", {"org.gnome.TextEditor.Settings (word)"}},
        {&english, "einst", {}},
        {&chinese, "rechner", {}},
        // Chinese names and their pinyin only in the Chinese session.
        {&english, "计算", {}},
        {&german, "jisuan", {}},
        {&chinese, "计算", {"org.gnome.Calculator (name)"}},
        {&chinese, "jisuan", {"org.gnome.Calculator (name)"}},
        {&chinese, "calc", {"org.gnome.Calculator (name)"}},
        {&chinese, "wenben", {"org.gnome.TextEditor (name)", "org.gnome.TextEditor.Settings (name)"}},
        // Another language's words find nothing anywhere.
        {&english, "isibali", {}},
        {&chinese, "isibali", {}},
        {&german, "calculadora", {}},
        {&german, "massenum", {"thunar-bulk-rename (name)"}},
        {&english, "massenum", {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(find(*row.session, row.query), row.expected)
            << row.session->name << " session, \"" << row.query << "\"";
    }
}

TEST(SessionSearchTest, AnInterfaceLanguageWithAScriptFindsTheRegionalNames) {
    const Session simplified{"Simplified Chinese", {"zh-Hans"}, "zh"};
    const Session traditional{"Traditional Chinese", {"zh-Hant"}, "zh"};
    EXPECT_EQ(find(simplified, "计算"), std::vector<std::string>{"org.gnome.Calculator (name)"});
    EXPECT_EQ(find(traditional, "計算"), std::vector<std::string>{"org.gnome.Calculator (name)"});
    EXPECT_EQ(find(traditional, "计算"), std::vector<std::string>{});
}

// Each interface language Kestrane offers, as the settings store it in "AppleLanguages": the
// app's name in that language finds it, and so does its English name.
TEST(SessionSearchTest, EachInterfaceLanguageFindsAnAppByItsNameThereAndByItsEnglishName) {
    const std::vector<std::pair<Session, std::string>> languages{
        {{"English", {"en"}, "en"}, "Calculator"},
        {{"Simplified Chinese", {"zh-Hans"}, "zh"}, "计算器"},
        {{"Traditional Chinese", {"zh-Hant"}, "zh_TW"}, "計算機"},
        {{"Japanese", {"ja"}, "ja", true}, "電卓"},
        {{"Korean", {"ko"}, "ko"}, "계산기"},
        {{"German", {"de"}, "de"}, "Taschenrechner"},
        {{"French", {"fr"}, "fr"}, "Calculatrice"},
        {{"Spanish", {"es"}, "es"}, "Calculadora"},
        {{"Brazilian Portuguese", {"pt-BR"}, "pt_BR"}, "Calculadora"},
        {{"Italian", {"it"}, "it"}, "Calcolatrice"},
        {{"Russian", {"ru"}, "ru"}, "Калькулятор"},
    };
    const std::vector<std::string> calculator{"org.gnome.Calculator (name)"};
    for (const auto& [session, name] : languages) {
        EXPECT_EQ(find(session, name), calculator) << session.name << " session, \"" << name << "\"";
        EXPECT_EQ(find(session, "calculator"), calculator) << session.name << " session, \"calculator\"";
        // Only the language read finds it by that name.
        if (name != "Calculator") {
            EXPECT_EQ(find(english, name), std::vector<std::string>{}) << "English session, \"" << name << "\"";
        }
    }
}
