/*
 * Checks the reading of desktop entry files, from bytes to typed values. Parsing either gives an
 * entry or refuses the whole text with a line and a reason, whereas a value that is not valid
 * UTF-8 costs only its own line. Lookups then undo escapes, split lists and choose translations.
 * For these, localeNames first turns the user's languages into an ordered list of locale names,
 * and localeString takes the first that has a value.
 */
#include "foundation/DesktopEntry.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kestrane;
using test::TemporaryDirectory;

namespace {

// Only for text that should parse. A failure is reported with its reason, and the smallest valid
// entry is returned so that the caller's checks can go on. An ASSERT is no choice here, since it
// needs a function that returns nothing.
DesktopEntry parsed(std::string_view bytes) {
    auto entry = DesktopEntry::parse(std::string(bytes));
    EXPECT_TRUE(entry) << (entry ? "" : entry.error().reason);
    return entry ? std::move(entry).value() : DesktopEntry::parse("[Desktop Entry]").value();
}

}  // namespace

TEST(DesktopEntry, ReadsTheKeysOfTheMainGroup) {
    const auto entry = parsed(
        "# A comment\n"
        "\n"
        "[Desktop Entry]\r\n"
        "Type=Application\n"
        "  Name = Text Editor  \n"
        "Exec=gedit %U\n"
        "NoDisplay=true\n"
        "Terminal=false\n"
        "Categories=GNOME;GTK;Utility;TextEditor;\n"
        "Keywords=a\\;b;c;;\n"
        "OnlyShowIn=;GNOME;;KDE\n"
        "Comment=one\\stwo\\nthree\\\\four\\tfive\\rsix\\x\n"
        "[Desktop Action new-window]\n"
        "Name=New Window\n"
        "Exec=gedit --new-window\n");
    EXPECT_EQ(entry.string("Type"), "Application");
    // Spaces around key and value are dropped, and the Name of the later action group does not
    // replace this one.
    EXPECT_EQ(entry.string("Name"), "Text Editor");
    EXPECT_EQ(entry.string("Exec"), "gedit %U");
    EXPECT_EQ(entry.string("Missing"), std::nullopt);
    EXPECT_TRUE(entry.boolean("NoDisplay"));
    EXPECT_FALSE(entry.boolean("Terminal"));
    EXPECT_FALSE(entry.boolean("Hidden"));
    // The semicolon at the end closes the last item and does not begin an empty one.
    EXPECT_EQ(entry.strings("Categories"), (std::vector<std::string>{"GNOME", "GTK", "Utility", "TextEditor"}));
    // An escaped semicolon belongs to the item: a\;b;c;; gives "a;b" and "c", and the empty item
    // at the end is dropped.
    EXPECT_EQ(entry.strings("Keywords"), (std::vector<std::string>{"a;b", "c"}));
    EXPECT_EQ(entry.strings("OnlyShowIn"), (std::vector<std::string>{"GNOME", "KDE"}));
    // The known escapes become a space, newline, backslash, tab and carriage return. The unknown
    // \x keeps its backslash.
    EXPECT_EQ(entry.string("Comment"), "one two\nthree\\four\tfive\rsix\\x");
    EXPECT_EQ(entry.groupNames(), (std::vector<std::string_view>{"Desktop Entry", "Desktop Action new-window"}));
    EXPECT_EQ(*entry.raw("Desktop Action new-window", "Exec"), "gedit --new-window");
    EXPECT_EQ(entry.raw("Desktop Action new-window", "Icon"), std::nullopt);
}

TEST(DesktopEntry, BooleansAreTrueOnlyWhenTheySaySo) {
    // The comparison is exact: "True" with a capital is false, and so is an empty value.
    for (const auto& [value, expected] : std::vector<std::pair<std::string, bool>>{{"true", true},
                                                                                   {"1", true},
                                                                                   {"false", false},
                                                                                   {"0", false},
                                                                                   {"True", false},
                                                                                   {"yes", false},
                                                                                   {"", false}}) {
        EXPECT_EQ(parsed("[Desktop Entry]\nHidden=" + value + "\n").boolean("Hidden"), expected) << value;
    }
}

TEST(DesktopEntry, PicksTheTranslationByTheLocaleRules) {
    const auto entry = parsed(
        "[Desktop Entry]\n"
        "Name=Files\n"
        "Name[de]=Dateien\n"
        "Name[de_CH]=Dateie\n"
        "Name[sr]=Датотеке\n"
        "Name[sr@latin]=Datoteke\n"
        "Name[pt_BR.UTF-8]=Arquivos\n");
    using Languages = std::vector<std::string>;
    // de-AT has no entry of its own and falls back to de, and sr-Latn-RS finds sr@latin because
    // the script becomes a modifier. The key written as pt_BR.UTF-8 answers to pt-BR, so its
    // encoding is left out of the match.
    const std::vector<std::pair<Languages, std::string>> cases{
        {{"de-CH"}, "Dateie"},     {{"de-AT"}, "Dateien"},  {{"de"}, "Dateien"}, {{"sr-Latn-RS"}, "Datoteke"},
        {{"sr-RS"}, "Датотеке"},   {{"pt-BR"}, "Arquivos"}, {{"pt"}, "Files"},  // pt_BR is no translation for plain pt
        {{"ja", "de"}, "Dateien"},                                              // the first language that has one wins
        {{"ja"}, "Files"},         {{}, "Files"},
    };
    for (const auto& [languages, expected] : cases) {
        EXPECT_EQ(entry.localeString("Name", DesktopEntry::localeNames(languages)), expected)
            << (languages.empty() ? "" : languages.front());
    }
    // The plain Name is not among the five, and the first in the list is the first in the text.
    EXPECT_EQ(entry.translations("Name").size(), 5u);
    EXPECT_EQ(entry.translations("Name").front(), (std::pair<std::string, std::string>{"de", "Dateien"}));
    // No translation fits and there is no plain value, so the answer is nothing, not the German
    // text.
    EXPECT_EQ(parsed("[Desktop Entry]\nName[de]=Nur\n").localeString("Name", {"fr"}), std::nullopt);
    // An empty translation gives way to the next language, then to the plain value.
    EXPECT_EQ(
        parsed("[Desktop Entry]\nName=Files\nName[de_CH]=\nName[de]=Dateien\n").localeString("Name", {"de_CH", "de"}),
        "Dateien");
    EXPECT_EQ(parsed("[Desktop Entry]\nName=Files\nName[de]=\n").localeString("Name", {"de"}), "Files");
    // Each language is followed by its less specific form: de-CH gives de_CH and de. The later de
    // is already in the list and is not added twice.
    EXPECT_EQ(DesktopEntry::localeNames({"de-CH", "fr", "de", "sr-Latn"}),
              (std::vector<std::string>{"de_CH", "de", "fr", "sr@latin", "sr"}));
}

TEST(DesktopEntry, RefusesMalformedFilesWithTheLineAndTheReason) {
    // Each case holds the text, the line and the reason. Lines count from 1, and 0 stands for
    // faults of the text as a whole, such as a missing group. The case with the NUL byte gives its
    // length, 25, because a string made from the bare literal would end at that byte. In the last
    // case \xC3 opens a two-byte sequence that \x28 cannot continue.
    const std::vector<std::tuple<std::string, std::size_t, std::string>> cases{
        {"", 0, "no [Desktop Entry] group"},
        {"# only a comment\n", 0, "no [Desktop Entry] group"},
        {"Name=x\n[Desktop Entry]\n", 1, "a key before the first group"},
        {"[Desktop Action x]\nName=x\n[Desktop Entry]\n", 1, "the first group is not [Desktop Entry]"},
        {"[Desktop Entry]\nName=x\n[Desktop Entry]\n", 3, "group [Desktop Entry] appears twice"},
        {"[Desktop Entry\n", 1, "malformed group header"},
        {"[Desktop Entry]\n[]\n", 2, "malformed group header"},
        {"[Desktop Entry]\n[a[b]\n", 2, "malformed group header"},
        {"[Desktop Entry]\nName x\n", 2, "a line that is neither a key nor a group"},
        {"[Desktop Entry]\n=x\n", 2, "malformed key"},
        {"[Desktop Entry]\nNa me=x\n", 2, "malformed key"},
        {"[Desktop Entry]\nName[=x\n", 2, "malformed locale"},
        {"[Desktop Entry]\nName[de]x=y\n", 2, "malformed key"},
        {"[Desktop Entry]\nName[de\n", 2, "a line that is neither a key nor a group"},
        {"[Desktop Entry]\nName[]=x\n", 2, "malformed locale"},
        {"[Desktop Entry]\nName[d e]=x\n", 2, "malformed locale"},
        {"[Desktop Entry]\nName=a\nType=b\nName=c\n", 4, "key Name appears twice"},
        {"[Desktop Entry]\nName[de]=a\nName[de]=c\n", 3, "key Name[de] appears twice"},
        {std::string("[Desktop Entry]\nName=a\0b\n", 25), 0, "contains a NUL byte"},
        {"[Desktop \xC3\x28]\n", 1, "group name is not valid UTF-8"},
    };
    for (const auto& [bytes, line, reason] : cases) {
        const auto entry = DesktopEntry::parse(bytes);
        // An assertion, since the next line reads the error, which only a refused text has.
        ASSERT_FALSE(entry) << bytes;
        EXPECT_EQ(entry.error(), (DesktopEntry::Error{line, reason})) << bytes;
    }
}

TEST(DesktopEntry, LeavesOutValuesThatAreNotUtf8) {
    // The byte \xE9 alone is é in Latin-1, but in UTF-8 it opens a longer sequence, which the
    // line's end cuts short.
    const auto entry = parsed("[Desktop Entry]\nName=Caf\xE9\nName[de]=Kaffee\nComment[fr]=Caf\xE9\n# \xFF comment\n");
    EXPECT_EQ(entry.string("Name"), std::nullopt);
    // The plain Name is left out, yet its translation stands on a line of its own and can still be
    // used.
    EXPECT_EQ(entry.localeString("Name", {"de"}), "Kaffee");
    EXPECT_EQ(entry.translations("Comment").size(), 0u);
    // Name and Comment[fr] are the two. The stray byte in the comment is not counted.
    EXPECT_EQ(entry.skippedLines(), 2u);
    // Only plain keys of the first group count as skipped keys.
    EXPECT_TRUE(entry.skippedKey("Name"));
    EXPECT_FALSE(entry.skippedKey("Comment"));
    EXPECT_FALSE(parsed("[Desktop Entry]\nName=Tea\n[Desktop Action a]\nName=Caf\xE9\n").skippedKey("Name"));
}

TEST(DesktopEntry, ReadsOnlyRegularFilesOfBoundedSize) {
    TemporaryDirectory dir;
    test::writeFile(dir / "good.desktop", "[Desktop Entry]\nName=Good\n");
    // The value alone is as long as the limit, so the header and keys push the file over it.
    test::writeFile(dir / "huge.desktop",
                    "[Desktop Entry]\nName=Huge\nComment=" + std::string(DesktopEntry::maximumSize, 'x') + "\n");
    ASSERT_EQ(::mkfifo((dir / "fifo.desktop").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.desktop");

    EXPECT_EQ(DesktopEntry::read(dir / "good.desktop")->string("Name"), "Good");
    EXPECT_EQ(DesktopEntry::read(dir / "huge.desktop").error().reason, "larger than 1048576 bytes");
    EXPECT_EQ(DesktopEntry::read(dir / "fifo.desktop").error().reason, "not a regular file");  // and no hang
    EXPECT_EQ(DesktopEntry::read(dir / "folder.desktop").error().reason, "not a regular file");
    // The text after the colon is the system's own message for the error.
    EXPECT_EQ(DesktopEntry::read(dir / "absent.desktop").error().reason, "unreadable: No such file or directory");
}
