// Scanning 1,000 generated desktop entries (warm file-system cache), next to a bare read of
// the same files: the folder listings and every file's bytes, nothing parsed. Then resolving
// their icons in an icon theme of 10,000 files.
#include "KestraneCore/catalog/DesktopEntryScanner.h"
#include "KestraneCore/search/SearchIndex.h"
#include "KestraneCore/text/LocalizedComparator.h"
#include "foundation/FileReader.h"
#include "foundation/Process.h"
#include "workspace/IconTheme.h"
#include "workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace kestrane;

namespace {

void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The order matters: entries with a dozen translations take the first 12, "af" to "da". "de" is
// the 13th, so only fully translated entries have a German name.
const std::vector<std::string> locales{
    "af", "ar", "as", "ast", "be", "bg", "bn", "bs",  "ca",    "ca@valencia", "cs",    "da",   "de", "el", "en_GB",
    "eo", "es", "et", "eu",  "fa", "fi", "fr", "fur", "ga",    "gl",          "gu",    "he",   "hi", "hr", "hu",
    "id", "is", "it", "ja",  "ka", "kk", "km", "kn",  "ko",    "lt",          "lv",    "mk",   "ml", "mr", "ms",
    "nb", "ne", "nl", "oc",  "or", "pa", "pl", "pt",  "pt_BR", "ro",          "ru",    "sk",   "sl", "sr", "sr@latin",
    "sv", "ta", "te", "tg",  "th", "tr", "ug", "uk",  "vi",    "zh_CN",       "zh_HK", "zh_TW"};

// Like the entries a desktop installs: one in five fully translated (the size of a GNOME
// app's entry, ~20 KB), the others with a dozen translations.
std::string entry(int i) {
    const std::string n = std::to_string(i);
    // All 72 locales for indexes divisible by 5, otherwise 12. Each adds a Name, a Comment and a
    // Keywords line, so app 0 has 216 translated lines and app 1 has 36.
    const std::size_t translations = i % 5 == 0 ? locales.size() : 12;
    std::string text = "[Desktop Entry]\nType=Application\nName=App " + n + "\n";
    for (std::size_t l = 0; l < translations; ++l)
        text += "Name[" + locales[l] + "]=App " + n + " " + locales[l] + "\n";
    text += "Comment=Does the things app " + n + " does\n";
    for (std::size_t l = 0; l < translations; ++l) {
        text += "Comment[" + locales[l] + "]=Does the things app " + n + " does, in " + locales[l] + "\n";
        text += "Keywords[" + locales[l] + "]=one;two;three;" + locales[l] + ";\n";
    }
    text += "Exec=app" + n + " %U\nIcon=app" + n + "\nTerminal=false\nStartupNotify=true\n";
    text += "Categories=GNOME;GTK;Utility;TextEditor;\nMimeType=text/plain;text/x-c;\n";
    // 100 entries name a program to look for, which brings the scanner's programExists into the
    // measurement. The 20 with OnlyShowIn name the desktop the scanner is given.
    if (i % 10 == 3) text += "TryExec=sh\n";
    if (i % 50 == 7) text += "OnlyShowIn=GNOME;\n";
    // A second group with its own Name and Exec, which a parser must keep apart from the entry's
    // own.
    text += "Actions=new-window;\n\n[Desktop Action new-window]\nName=New Window\nExec=app" + n + " --new\n";
    return text;
}

// A theme like the big ones desktops ship: ten sizes and a scalable folder per context, 10,000
// icon files in all, among them one icon per app at three sizes.
void writeTheme(const fs::path& icons) {
    // Nine fixed sizes and the scalable folder make ten folders for each of the six contexts, 60
    // in the index.
    const std::vector<std::string> sizes{"16", "22", "24", "32", "48", "64", "96", "128", "256"};
    const std::vector<std::string> contexts{"apps", "actions", "devices", "mimetypes", "places", "status"};
    std::string directories;
    std::string groups;
    for (const auto& context : contexts) {
        for (const auto& size : sizes) {
            const std::string dir = size + "x" + size + "/" + context;
            directories += dir + ",";
            groups += "[" + dir + "]\nSize=" + size + "\nType=Fixed\n\n";
        }
        const std::string dir = "scalable/" + context;
        directories += dir + ",";
        groups += "[" + dir + "]\nSize=128\nType=Scalable\nMinSize=8\nMaxSize=512\n\n";
    }
    write(icons / "Bench" / "index.theme",
          "[Icon Theme]\nName=Bench\nInherits=hicolor\nDirectories=" + directories + "\n\n" + groups);
    // The theme inherits from hicolor, so that parent gets an index of its own, though no icon is
    // written for it.
    write(icons / "hicolor" / "index.theme",
          "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\n");
    int files = 0;
    // 3,000 empty files. Only the scalable folder's name starts with "s", which selects the .svg
    // ending.
    for (int i = 0; i < 1000; ++i) {
        for (const char* dir : {"48x48/apps", "128x128/apps", "scalable/apps"}) {
            write(icons / "Bench" / dir / ("app" + std::to_string(i) + (dir[0] == 's' ? ".svg" : ".png")), "");
            ++files;
        }
    }
    // Fillers bring the total to 10,000, so the loop ends on the file count, not on i. The context
    // changes with each file and the size after every seven: filler 8 lands in 22x22/devices.
    // Their names match no app's icon.
    for (int i = 0; files < 10000; ++i) {
        const auto& context = contexts[static_cast<std::size_t>(i) % contexts.size()];
        const auto& size = sizes[static_cast<std::size_t>(i / 7) % sizes.size()];
        write(icons / "Bench" / (size + "x" + size) / context / ("filler-" + std::to_string(i) + ".png"), "");
        ++files;
    }
}

struct Folders {
    fs::path root;
    // In index order, the path of each app's entry, so that icons can be resolved without a scan.
    std::vector<fs::path> entries;
    Folders() {
        std::string pattern = (fs::temp_directory_path() / "kestrane-bench-XXXXXX").string();
        // mkdtemp fills in the X's in place, giving each run a folder of its own.
        root = ::mkdtemp(pattern.data());
        for (int i = 0; i < 1000; ++i) {
            // 250 entries go to home and 750 to system. The 25 in the kde subfolder are all in
            // system, because i % 40 == 1 implies i % 4 == 1.
            fs::path folder = root / (i % 4 == 0 ? "home" : "system") / "applications";
            if (i % 40 == 1) folder /= "kde";
            entries.push_back(folder / ("org.example.App" + std::to_string(i) + ".desktop"));
            write(entries.back(), entry(i));
        }
        writeTheme(root / "icons");
    }
    ~Folders() {
        // With an error code, a failed removal can't throw while the program is exiting.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // Each call makes a new scanner over the same two folders. Languages and the program search
    // path are fixed here, so the user's locale and PATH don't change what is measured.
    DesktopEntryScanner scanner() const {
        DesktopEntryScanner result({{root / "home" / "applications", false}, {root / "system" / "applications", true}},
                                   {"GNOME"});
        result.languages = [] { return std::vector<std::string>{"de-DE", "en"}; };
        result.programExists = [](const std::string& program) {
            return Process::findProgram(program, "/usr/local/bin:/usr/bin:/bin").has_value();
        };
        return result;
    }
};

// The tree is made on the first call and shared by the benchmarks, so they must leave its files as
// they are.
const Folders& folders() {
    static const Folders shared;
    return shared;
}

// The least a scan must do: list the folders and read every file's bytes into one buffer.
std::size_t readAll(const fs::path& folder, std::string& buffer) {
    std::size_t bytes = 0;
    // The deleter closes the folder on every way out; it stays open while subfolders are read.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) return 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        // Leaves out "." and "..", without which the recursion would not end, along with hidden
        // files.
        if (entry->d_name[0] == '.') continue;
        const std::string path = folder.string() + "/" + entry->d_name;
        // The type comes from the listing itself, which saves a stat by path for each entry.
        if (entry->d_type == DT_DIR) {
            bytes += readAll(path, buffer);
            continue;
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0) {
            // The caller's buffer is reused and keeps its capacity, so after the largest file,
            // resizing allocates nothing more.
            buffer.resize(static_cast<std::size_t>(info.st_size));
            const ssize_t got = ::read(fd, buffer.data(), buffer.size());
            // A failed read returns -1 and must not reach the conversion to an unsigned size.
            if (got > 0) bytes += static_cast<std::size_t>(got);
        }
        ::close(fd);
    }
    return bytes;
}

void BM_BareRead(benchmark::State& state) {
    const auto& f = folders();
    std::string buffer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAll(f.root / "home" / "applications", buffer) +
                                 readAll(f.root / "system" / "applications", buffer));
    }
}
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond);

// Reads and parses each entry one after another, with none of the scanner's later work. The sum is
// of groups, not lines, and serves to keep the parsing from being optimised away.
std::size_t parseAll(const fs::path& folder) {
    std::size_t lines = 0;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) return 0;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        // Copied because the next readdir may overwrite the entry it returned.
        const std::string name = entry->d_name;
        if (name.front() != '.') names.push_back(name);
    }
    for (const auto& name : names) {
        const fs::path path = folder / name;
        if (auto content = DesktopEntry::read(path)) {
            lines += content->groupNames().size();
        } else {
            // A name that can't be read as an entry is tried as a folder. If it isn't one, opendir
            // fails and it adds 0.
            lines += parseAll(path);
        }
    }
    return lines;
}

// Sits between the bare read and the full scan: the gap to the first is roughly the cost of
// parsing, the gap to the second that of building records.
void BM_ReadAndParse(benchmark::State& state) {
    const auto& f = folders();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseAll(f.root / "home" / "applications") +
                                 parseAll(f.root / "system" / "applications"));
    }
}
BENCHMARK(BM_ReadAndParse)->Unit(benchmark::kMillisecond);

void BM_Scan(benchmark::State& state) {
    // Fetching the scanner first builds the whole tree, which keeps that work out of the timing.
    const auto scanner = folders().scanner();
    std::size_t count = 0;
    for (auto _ : state) {
        const auto records = scanner.scan({});
        count = records.size();
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["records"] = static_cast<double>(count);
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond);

// A rescan after a change notice: the previous records are known.
void BM_Rescan(benchmark::State& state) {
    const auto scanner = folders().scanner();
    DesktopEntryScanner::Known known;
    // Records are keyed by path from one untimed scan. Nothing on disk changes afterwards, so this
    // measures a rescan that finds every file as it was.
    for (const auto& record : scanner.scan({})) known.emplace(record.identity.path, record);
    for (auto _ : state) benchmark::DoNotOptimize(scanner.scan(known).data());
}
BENCHMARK(BM_Rescan)->Unit(benchmark::kMillisecond);

// A hostile entry: 30,000 translated names, all different (under 1 MiB), scanned and made
// searchable, as a new file in an applications folder is.
void BM_EntryWithThirtyThousandTranslations(benchmark::State& state) {
    // A tree of its own, so that this one entry doesn't weigh on the benchmarks that share the
    // other.
    std::string pattern = (fs::temp_directory_path() / "kestrane-bench-XXXXXX").string();
    const fs::path root = ::mkdtemp(pattern.data());
    std::string text = "[Desktop Entry]\nType=Application\nName=Flood\nExec=sh\n";
    // Locales x0 to x29999, each with its own name, come to 727,832 bytes with the header. None of
    // them is a language the scanner is given.
    for (int i = 0; i < 30'000; ++i) text += "Name[x" + std::to_string(i) + "]=Flood " + std::to_string(i) + "\n";
    write(root / "applications" / "flood.desktop", text);
    DesktopEntryScanner scanner({{root / "applications", false}}, {"GNOME"});
    scanner.languages = [] { return std::vector<std::string>{"de-DE", "en"}; };
    // Answers at once, so no search for programs on disk enters the time.
    scanner.programExists = [](const std::string&) { return true; };
    const LocalizedComparator names("de_DE");
    std::size_t kept = 0;
    for (auto _ : state) {
        const auto records = scanner.scan({});
        const SearchIndex index(records, names, false);
        // Shows how many names the index holds for the entry, to compare with the 30,000 in the
        // file. The check matters because front() on an empty list is undefined.
        kept = index.entries().empty() ? 0 : index.entries().front().names.size();
        benchmark::DoNotOptimize(index.entries().data());
    }
    state.counters["names"] = static_cast<double>(kept);
    state.counters["bytes"] = static_cast<double>(text.size());
    std::error_code ignored;
    // This folder has no owner to remove it, so it goes here, after the last scan.
    fs::remove_all(root, ignored);
}
BENCHMARK(BM_EntryWithThirtyThousandTranslations)->Unit(benchmark::kMillisecond);

// Looks only in the generated icons folder, not in the machine's themes. Each call returns a new
// theme that has looked up nothing yet, which the cold benchmark depends on.
IconTheme theme(const fs::path& root) {
    IconTheme::Options options;
    options.baseFolders = {root / "icons"};
    options.themeName = "Bench";
    return IconTheme(options);
}

// What the icon store asks for each app's icon: the entry read, its icon found in the theme,
// the icon file's date. Warm: the theme's folders were listed by an earlier pass.
void BM_ResolveIcons(benchmark::State& state) {
    const auto& f = folders();
    const IconTheme icons = theme(f.root);
    // An untimed pass over the same entries with the same theme object, since what it has listed
    // is kept there.
    for (const auto& entry : f.entries) benchmark::DoNotOptimize(Workspace::iconSource(entry, 128, icons));
    std::size_t found = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter reports one pass, at most 1,000, and not the sum of
        // them all.
        found = 0;
        for (const auto& entry : f.entries) found += Workspace::iconSource(entry, 128, icons) != "generic";
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_ResolveIcons)->Unit(benchmark::kMillisecond);

// The theme lookups alone, warm.
void BM_ThemeLookups(benchmark::State& state) {
    const IconTheme icons = theme(folders().root);
    // Asks for the same 1,000 names as the timed loop, so that no first lookup falls inside it.
    // One iteration is 1,000 lookups.
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(icons.find("app" + std::to_string(i), 128));
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(icons.find("app" + std::to_string(i), 128));
    }
}
BENCHMARK(BM_ThemeLookups)->Unit(benchmark::kMillisecond);

// The first lookups: the theme's folders listed and indexed.
void BM_ThemeCold(benchmark::State& state) {
    for (auto _ : state) {
        // Made inside the loop so that each iteration starts without listed folders. The file
        // system's own cache stays warm, so "cold" refers to the theme object alone.
        const IconTheme icons = theme(folders().root);
        benchmark::DoNotOptimize(icons.find("app1", 128));
    }
}
BENCHMARK(BM_ThemeCold)->Unit(benchmark::kMillisecond);

}  // namespace
