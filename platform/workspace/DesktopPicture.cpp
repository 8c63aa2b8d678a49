/*
 * Finds the picture file that the desktop itself is configured to show, by asking several
 * desktops' settings in turn. The current desktop's name decides the order of sources, and the
 * first path that the caller's test accepts is returned. For a source, a small function here
 * fetches the text, from a configuration file or from the gsettings tool, and hands it to a parser
 * that works on text alone and can be called without the desktop. A setting that is missing,
 * unreadable or unusable becomes an empty result, so control simply passes to the next source. No
 * state is kept between calls.
 */
#include "workspace/DesktopPicture.h"
#include "workspace/DesktopPicture_p.h"

#include "foundation/FileReader.h"
#include "foundation/FileURL.h"
#include "foundation/Process.h"
#include "foundation/StandardFolders.h"
#include "foundation/Text.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <map>

namespace kestrane::DesktopPicture {

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// `gsettings` reads dconf's database directly; it only needs longer when something is wrong.
constexpr auto gsettingsTimeout = 2s;
constexpr std::size_t maximumGsettingsOutput = 64 * 1024;

// The lengths are compared first because std::equal is given no end for b and would read past it.
// The casts matter too: std::tolower is undefined for a negative char, which a byte outside ASCII
// can be.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Text of nothing but blanks gives an empty view. The result points into the argument, so it must
// not outlive that text.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The parts are views into the text, which must outlive them. Empty parts are kept and there is at
// least one part: "a::b" gives "a", "" and "b", and empty text gives one empty part, so callers
// have to cope with empty ones.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// A setting's value as a path: a file URL (desktop settings keep spaces and letters as they
// are) or an absolute path.
std::optional<fs::path> settingPath(std::string_view value) {
    // A leading slash is taken literally, so a percent sign in a plain path is not decoded as it
    // would be in a URL.
    if (value.starts_with('/')) return fs::path(value);
    return FileURL::localPath(value, FileURL::Parsing::lenient);
}

std::optional<std::string> readConfig(const fs::path& path) {
    // Without a home there is no user's file: nothing is read relative to the working folder.
    if (!path.is_absolute()) return std::nullopt;
    // A file that can't be read, or that is over the size limit, counts the same as no setting at
    // all.
    auto bytes = FileReader::read(path, maximumConfigSize);
    if (!bytes) return std::nullopt;
    return std::move(*bytes);
}

// The arguments go to the tool as a list, with the program's name put in front here; callers pass
// only what follows it.
std::optional<std::string> gsettings(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "gsettings");
    return Process::output(arguments, gsettingsTimeout, maximumGsettingsOutput);
}

// Runs the tool twice: once for the colour scheme, once for the whole background schema, so that
// its three keys come from one listing. If the first run fails the light picture is used; if the
// second fails there is no picture.
std::optional<fs::path> gnome() {
    const auto scheme = gsettings({"get", "org.gnome.desktop.interface", "color-scheme"});
    const bool dark = scheme && gsettingsString(*scheme) == "prefer-dark";
    const auto listing = gsettings({"list-recursively", "org.gnome.desktop.background"});
    if (!listing) return std::nullopt;
    // Lines of "schema key value".
    std::map<std::string, std::string, std::less<>> values;
    for (const auto line : split(*listing, '\n')) {
        const auto first = line.find(' ');
        // The schema is compared whole, so lines of a schema that merely starts with the same name
        // are passed over.
        if (first == std::string_view::npos || line.substr(0, first) != "org.gnome.desktop.background") continue;
        const auto second = line.find(' ', first + 1);
        if (second == std::string_view::npos) continue;
        // Everything after the second space is the value, so spaces inside a quoted path survive.
        // Values that are not quoted strings, such as numbers and booleans, are dropped here.
        if (auto value = gsettingsString(line.substr(second + 1)))
            values.emplace(std::string(line.substr(first + 1, second - first - 1)), std::move(*value));
    }
    const auto value = [&](std::string_view key) -> std::optional<std::string> {
        const auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
    return gnomePicture(value("picture-uri"), value("picture-uri-dark"), value("picture-options"), dark);
}

// The configured image may be a single file or a wallpaper package folder; a folder is resolved to
// one of the images inside it. When the folder check itself fails, the path is returned as it
// stands and the caller's picture test decides.
std::optional<fs::path> kde(const Environment& environment) {
    const auto text = readConfig(environment.configHome / "plasma-org.kde.plasma.desktop-appletsrc");
    if (!text) return std::nullopt;
    auto image = kdePicture(*text);
    if (!image) return std::nullopt;
    std::error_code error;
    if (fs::is_directory(*image, error)) return packageImage(*image);
    return image;
}

// The user's folder is searched before the system ones, so a user's own choice wins. A file that
// exists but names no usable picture does not end the search; the next folder is tried.
std::optional<fs::path> xfce(const Environment& environment) {
    const fs::path channel = "xfce4/xfconf/xfce-perchannel-xml/xfce4-desktop.xml";
    std::vector<fs::path> folders{environment.configHome};
    folders.insert(folders.end(), environment.configDirs.begin(), environment.configDirs.end());
    for (const auto& folder : folders) {
        if (const auto text = readConfig(folder / channel))
            if (auto image = xfcePicture(*text)) return image;
    }
    return std::nullopt;
}

std::optional<fs::path> feh(const Environment& environment) {
    const auto text = readConfig(environment.home / ".fehbg");
    if (!text) return std::nullopt;
    return fehPicture(*text);
}

// The words of each command of a small shell script: quotes, backslashes, comments and the
// separators ";", "&", "|" and new lines. Nothing further of the shell.
std::vector<std::vector<std::string>> shellCommands(std::string_view script) {
    // There is one command from the start, and endCommand adds another only after a non-empty one.
    // So commands.back() is valid throughout, and "a && b" gives two commands rather than an empty
    // third between the ampersands.
    std::vector<std::vector<std::string>> commands(1);
    std::string word;
    // Tells an empty quoted word from no word: '' sets it without adding a character, and endWord
    // then still stores an empty argument.
    bool inWord = false;
    const auto endWord = [&] {
        if (inWord) commands.back().push_back(std::move(word));
        word.clear();
        inWord = false;
    };
    const auto endCommand = [&] {
        endWord();
        if (!commands.back().empty()) commands.emplace_back();
    };
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (c == '\'') {
            const auto close = script.find('\'', i + 1);
            // An unclosed quote stops the scan; commands completed before it are still returned.
            if (close == std::string_view::npos) break;
            // Quoted text is appended to the word in progress, not stored as its own word, so
            // /a/'b c'.png becomes the single word "/a/b c.png".
            word.append(script.substr(i + 1, close - i - 1));
            inWord = true;
            i = close;
        } else if (c == '"') {
            std::size_t j = i + 1;
            for (; j < script.size() && script[j] != '"'; ++j) {
                // Within double quotes a backslash escapes only these five characters, and before
                // a new line both vanish. Before anything else the backslash is kept: "a\b" stays
                // a\b, while "a\$b" becomes a$b.
                if (script[j] == '\\' && j + 1 < script.size() &&
                    std::string_view("$`\"\\\n").find(script[j + 1]) != std::string_view::npos) {
                    if (script[j + 1] != '\n') word += script[j + 1];
                    ++j;
                } else {
                    word += script[j];
                }
            }
            if (j >= script.size()) break;
            inWord = true;
            i = j;
        } else if (c == '\\') {
            // Outside quotes a backslash makes the next character literal. A backslash before a
            // new line joins the two lines: neither is added, and the word continues.
            if (i + 1 < script.size() && script[i + 1] != '\n') {
                word += script[i + 1];
                inWord = true;
            }
            // Steps over the escaped character, which would otherwise be read again as a quote or
            // a separator.
            ++i;
        } else if (c == '#' && !inWord) {
            const auto newline = script.find('\n', i);
            if (newline == std::string_view::npos) break;
            // Stops one short of the new line so that the loop's own step lands on it and it ends
            // the command.
            i = newline - 1;
        } else if (c == ' ' || c == '\t') {
            endWord();
        } else if (c == '\n' || c == ';' || c == '&' || c == '|') {
            endCommand();
        } else {
            word += c;
            inWord = true;
        }
    }
    endWord();
    // Removes the empty command left after a final separator, such as the new line at the end of
    // the script.
    if (commands.back().empty()) commands.pop_back();
    return commands;
}

// "1920x1080" → its pixel count, else 0.
std::uint64_t pixelsOfName(const std::string& stem) {
    const auto x = stem.find('x');
    if (x == std::string::npos) return 0;
    std::uint64_t w = 0, h = 0;
    const auto* begin = stem.data();
    const auto* mid = begin + x;
    const auto* end = begin + stem.size();
    // Both numbers must fill their side of the "x" completely, so "1920x1080-dark" counts as 0
    // rather than as its leading digits.
    if (std::from_chars(begin, mid, w).ptr != mid || std::from_chars(mid + 1, end, h).ptr != end) return 0;
    // With both sides at most a million, the product is at most 10^12 and can't overflow 64 bits.
    if (w > 1'000'000 || h > 1'000'000) return 0;
    return w * h;
}

}  // namespace

// A folder that can't be determined becomes an empty path. Joining a file name to it gives a
// relative path, which readConfig refuses, so that source yields nothing.
Environment Environment::current() {
    Environment environment;
    environment.currentDesktop = StandardFolders::processEnvironment("XDG_CURRENT_DESKTOP").value_or("");
    environment.home = StandardFolders::home().value_or(fs::path());
    environment.configHome = StandardFolders::configHome().value_or(fs::path());
    environment.configDirs = StandardFolders::configDirs();
    return environment;
}

// The desktop's names are added first and then the full list, with duplicates ignored, so the
// result holds every source once. "ubuntu:GNOME" gives gnome, feh, kde, xfce; an empty name gives
// feh, kde, xfce, gnome.
std::vector<Source> order(std::string_view currentDesktop) {
    std::vector<Source> sources;
    const auto add = [&](Source s) {
        if (std::find(sources.begin(), sources.end(), s) == sources.end()) sources.push_back(s);
    };
    for (const auto name : split(currentDesktop, ':')) {
        // Only the first five letters are compared, so variants such as "GNOME-Classic" count as
        // GNOME as well.
        if (name.size() >= 5 && equalsIgnoringCase(name.substr(0, 5), "GNOME")) add(Source::gnome);
        if (equalsIgnoringCase(name, "KDE")) add(Source::kde);
        if (equalsIgnoringCase(name, "XFCE")) add(Source::xfce);
    }
    for (const Source s : {Source::feh, Source::kde, Source::xfce, Source::gnome}) add(s);
    return sources;
}

std::optional<fs::path> picture(Source source, const Environment& environment) {
    switch (source) {
    case Source::gnome:
        return gnome();
    case Source::kde:
        return kde(environment);
    case Source::xfce:
        return xfce(environment);
    case Source::feh:
        return feh(environment);
    }
    return std::nullopt;
}

// Sources are read lazily: once one gives an accepted path, the later ones are not opened, which
// also spares running gsettings when a file has answered. The test must be callable, and it is run
// only on a path that was found.
std::optional<fs::path> current(const Environment& environment, const std::function<bool(const fs::path&)>& isPicture) {
    for (const Source source : order(environment.currentDesktop)) {
        if (auto path = picture(source, environment); path && isPicture(*path)) return path;
    }
    return std::nullopt;
}

// Undoes the quoting of GVariant's text form. Anything that isn't one complete quoted string gives
// nothing rather than a partly decoded path.
std::optional<std::string> gsettingsString(std::string_view printed) {
    std::string_view text = trim(printed);
    // The text form may carry a type annotation in front of a string; it is dropped before the
    // quotes are checked.
    if (text.starts_with("@s ")) text = trim(text.substr(3));
    if (text.size() < 2 || (text.front() != '\'' && text.front() != '"') || text.back() != text.front())
        return std::nullopt;
    const char quote = text.front();
    const std::string_view inside = text.substr(1, text.size() - 2);
    // The two strings run in parallel: the letter at a position in the first stands for the
    // control character at the same position in the second, so they must be changed together.
    static constexpr std::string_view named = "abfnrtv";
    static constexpr std::string_view meant = "\a\b\f\n\r\t\v";
    std::string out;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        if (c == quote) return std::nullopt;  // the string ended before the last character
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last inner character means the closing quote was itself escaped, so
        // the string never ended.
        if (++i == inside.size()) return std::nullopt;
        const char e = inside[i];
        if (e == '\\' || e == '\'' || e == '"') {
            out += e;
        } else if (const auto at = named.find(e); at != std::string_view::npos) {
            out += meant[at];
        } else if (e == 'u' || e == 'U') {
            const std::size_t digits = e == 'u' ? 4 : 8;
            // Checked before the digits are read, since from_chars would otherwise be given a
            // range beyond the text. Surrogates and values over 0x10ffff are refused below because
            // they have no UTF-8 form.
            if (inside.size() - i - 1 < digits) return std::nullopt;
            std::uint32_t code = 0;
            const char* first = inside.data() + i + 1;
            const char* last = first + digits;
            if (std::from_chars(first, last, code, 16).ptr != last || code > 0x10ffff ||
                (code >= 0xd800 && code <= 0xdfff))
                return std::nullopt;
            Text::appendUtf8(out, static_cast<char32_t>(code));
            i += digits;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::optional<fs::path> gnomePicture(const std::optional<std::string>& pictureURI,
                                     const std::optional<std::string>& pictureURIDark,
                                     const std::optional<std::string>& pictureOptions, bool dark) {
    if (pictureOptions == "none") return std::nullopt;
    // An empty dark setting counts as unset, so dark mode falls back to the ordinary picture.
    const std::optional<std::string>& chosen =
        dark && pictureURIDark && !pictureURIDark->empty() ? pictureURIDark : pictureURI;
    if (!chosen) return std::nullopt;
    return settingPath(*chosen);
}

// Collects, per containment, values that lie in different groups of the file, then picks one at
// the end. The choice has to wait because the image, plugin and screen may come in any order.
std::optional<fs::path> kdePicture(std::string_view appletsrc) {
    struct Containment {
        // Position of first appearance, starting at 1. The map sorts its keys as text, with "10"
        // before "2", so file order has to be remembered separately to settle ties.
        std::size_t seen = 0;
        std::optional<std::string> plugin;
        std::optional<long> lastScreen;
        std::optional<std::string> image;
    };
    std::map<std::string, Containment> containments;
    std::vector<std::string> group;
    const auto unescape = [](std::string_view value) {
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i] != '\\' || i + 1 == value.size()) {
                out += value[i];
                continue;
            }
            const char e = value[++i];
            out += e == 's' ? ' ' : e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
        }
        return out;
    };
    for (auto line : split(appletsrc, '\n')) {
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            group.clear();
            // A header is a path of bracketed names:
            // [Containments][1][Wallpaper][org.kde.image][General] gives five parts, the second
            // being the containment's ID.
            while (line.starts_with('[')) {
                const auto close = line.find(']');
                if (close == std::string_view::npos) break;
                group.emplace_back(line.substr(1, close - 1));
                line.remove_prefix(close + 1);
            }
            continue;
        }
        if (group.size() < 2 || group[0] != "Containments") continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view key = trim(line.substr(0, equals));
        key = key.substr(0, key.find('['));  // "Image[$e]" and localised keys
        // Trimming comes before unescaping, so a space written as \s at either end of the value is
        // kept.
        const std::string value = unescape(trim(line.substr(equals + 1)));
        auto [entry, added] = containments.try_emplace(group[1]);
        if (added) entry->second.seen = containments.size();
        Containment& c = entry->second;
        if (group.size() == 2 && key == "wallpaperplugin") c.plugin = value;
        if (group.size() == 2 && key == "lastScreen") {
            long screen = 0;
            if (std::from_chars(value.data(), value.data() + value.size(), screen).ptr == value.data() + value.size())
                c.lastScreen = screen;
        }
        if (group.size() == 5 && group[2] == "Wallpaper" && group[3] == "org.kde.image" && group[4] == "General" &&
            key == "Image")
            c.image = value;
    }

    // Points into the map, which is no longer changed from here on.
    const Containment* best = nullptr;
    // Screens from 0 up first; a containment on no screen (-1) or of unknown screen last.
    const auto rank = [](const Containment& c) {
        const long screen = c.lastScreen.value_or(-1);
        // A pair compares its screen first and its position second. Screens 1, 0 and -1 rank as 1,
        // 0 and the largest long, so the containment on screen 0 wins.
        return std::pair(screen < 0 ? std::numeric_limits<long>::max() : screen, c.seen);
    };
    for (const auto& [id, c] : containments) {
        // An image entry can remain after another kind of wallpaper was chosen, so it counts only
        // if the plugin is the image one or isn't recorded.
        if (!c.image || c.image->empty() || (c.plugin && *c.plugin != "org.kde.image")) continue;
        if (best == nullptr || rank(c) < rank(*best)) best = &c;
    }
    if (best == nullptr) return std::nullopt;
    return settingPath(*best->image);
}

std::optional<fs::path> packageImage(const fs::path& package) {
    std::error_code error;
    std::optional<fs::path> best;
    std::uint64_t bestPixels = 0;
    std::vector<fs::path> images;
    for (const auto& entry : fs::directory_iterator(package / "contents/images", error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension != ".png" && extension != ".jpg" && extension != ".jpeg" && extension != ".webp") continue;
        images.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the choice the same on every run when sizes
    // are equal.
    std::sort(images.begin(), images.end());
    for (const auto& image : images) {
        const std::uint64_t pixels = pixelsOfName(image.stem().string());
        // The first image is taken even with an unknown size of 0, so a package without sized
        // names still gives a picture. After that only a strictly larger one replaces it:
        // 3840x2160 (8,294,400 pixels) beats 1920x1080 (2,073,600).
        if (!best || pixels > bestPixels) {
            best = image;
            bestPixels = pixels;
        }
    }
    return best;
}

std::optional<fs::path> xfcePicture(std::string_view channelXML) {
    struct Backdrop {
        // The path of enclosing property names, which ties together the sibling settings of one
        // backdrop.
        std::string parent;
        std::optional<std::string> image;
        bool none = false;
    };
    std::vector<Backdrop> backdrops;
    std::vector<std::string> names;
    // The reader's data is not copied, so the XML text must stay alive and unchanged until parsing
    // ends.
    QXmlStreamReader xml(QByteArray::fromRawData(channelXML.data(), static_cast<qsizetype>(channelXML.size())));
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"property") {
            if (!names.empty()) names.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement || xml.name() != u"property") continue;
        const auto attributes = xml.attributes();
        const std::string name = attributes.value(QLatin1StringView("name")).toString().toStdString();
        // Pushed for every property element, even an unnamed one, because each end tag pops one
        // name; skipping any would shift the path of all that follow.
        names.push_back(name);
        if (names.size() < 2 || names.front() != "backdrop") continue;
        if (name != "last-image" && name != "image-path" && name != "image-style" && name != "image-show") continue;
        std::string parent;
        for (std::size_t i = 0; i + 1 < names.size(); ++i) parent += "/" + names[i];
        auto found =
            std::find_if(backdrops.begin(), backdrops.end(), [&](const Backdrop& b) { return b.parent == parent; });
        if (found == backdrops.end()) found = backdrops.insert(backdrops.end(), Backdrop{parent, {}, false});
        const std::string value = attributes.value(QLatin1StringView("value")).toString().toStdString();
        if (name == "image-style" && value == "0") found->none = true;
        if (name == "image-show" && value == "false") found->none = true;
        // "last-image" replaces whatever is there, while "image-path" only fills a gap, so the
        // newer setting wins whichever comes first in the file.
        if ((name == "last-image" || (name == "image-path" && !found->image)) && !value.empty()) found->image = value;
    }
    // A document with an XML error is rejected whole, even if backdrops were already read from it.
    if (xml.hasError()) return std::nullopt;

    // Falls back to the first usable backdrop in file order when no first workspace qualifies:
    // with usable images on workspace1 and workspace2 only, the one listed earlier is taken.
    const Backdrop* chosen = nullptr;
    for (const auto& b : backdrops) {
        if (!b.image || b.none) continue;
        // The first workspace's backdrop, or one of the older files that have no workspaces.
        const bool first = b.parent.ends_with("/workspace0") || b.parent.find("/workspace") == std::string::npos;
        if (first) {
            chosen = &b;
            break;
        }
        if (chosen == nullptr) chosen = &b;
    }
    if (chosen == nullptr) return std::nullopt;
    return settingPath(*chosen->image);
}

// For feh --bg-fill -g 800x600 '/a/sea view.jpg', the first option is skipped alone, -g is skipped
// with its value, and the quoted path is returned. If a feh command names no picture, later
// commands are still tried.
std::optional<fs::path> fehPicture(std::string_view fehbg) {
    // Options of feh that take the next word as their value.
    static const std::vector<std::string_view> withValue = {"--image-bg", "-g", "--geometry",   "--xinerama-index",
                                                            "--output",   "-O", "--output-only"};
    for (const auto& words : shellCommands(fehbg)) {
        // Comparing only the file name accepts both "feh" and a full path to it, and skips the
        // script's other commands.
        if (words.empty() || fs::path(words.front()).filename() != "feh") continue;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::string& word = words[i];
            if (word.starts_with('-')) {
                // The value has to be skipped too, or the file given to an output option could be
                // taken for the wallpaper.
                if (std::find(withValue.begin(), withValue.end(), word) != withValue.end()) ++i;
                continue;
            }
            if (word.starts_with('/')) return fs::path(word);
            if (auto path = FileURL::localPath(word, FileURL::Parsing::lenient)) return path;
        }
    }
    return std::nullopt;
}

}  // namespace kestrane::DesktopPicture
