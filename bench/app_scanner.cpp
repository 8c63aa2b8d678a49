// Scanning a generated tree of 500 app bundles (warm file-system cache), next to a bare walk
// of the same tree that only lists and stats every entry.
#include "KestraneCore/catalog/AppScanner.h"
#include "foundation/PropertyList.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace kestrane;

namespace {

// Replaces an existing file whole. The temporary stream closes at the end of its statement, so the
// bytes are out before a scan that follows.
void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The generation shows only in the version, "1.0" when the tree is built, so raising it changes
// the file and leaves the app's identifier and name alone.
std::string infoPlist(int i, int generation) {
    PropertyList::Dictionary info{
        {"CFBundleIdentifier", "com.example.app" + std::to_string(i)},
        {"CFBundleName", "App " + std::to_string(i)},
        {"CFBundleExecutable", "App"},
        {"CFBundleShortVersionString", "1." + std::to_string(generation)},
        {"LSApplicationCategoryType", "public.app-category.utilities"},
        {"LSMinimumSystemVersion", "13.0"},
        {"NSHighResolutionCapable", true},
    };
    return PropertyList(info).xml();
}

// 500 bundles: most at the top, some one or two folders down, each with an executable and
// three localisations.
struct Tree {
    fs::path root;
    // In index order: bundles[i] is "App i.app", which the rescan benchmark relies on.
    std::vector<fs::path> bundles;

    Tree() {
        std::string pattern = (fs::temp_directory_path() / "kestrane-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a string it may modify.
        root = ::mkdtemp(pattern.data());
        for (int i = 0; i < 500; ++i) {
            fs::path folder = root / "Applications";
            // 100 bundles go to Utilities and 20 to Suite/Tools, leaving 380 at the top. No index
            // meets both conditions, since i % 25 == 2 implies i % 5 == 2.
            if (i % 5 == 1) folder /= "Utilities";
            if (i % 25 == 2) folder = folder / "Suite" / "Tools";
            const fs::path bundle = folder / ("App " + std::to_string(i) + ".app");
            write(bundle / "Contents" / "Info.plist", infoPlist(i, 0));
            write(bundle / "Contents" / "MacOS" / "App", "#!/bin/sh\n");
            write(bundle / "Contents" / "PkgInfo", "APPL????");
            for (const char* language : {"en", "de", "fr"}) {
                write(
                    bundle / "Contents" / "Resources" / (std::string(language) + ".lproj") / "InfoPlist.strings",
                    "/* Localized */\n\"CFBundleDisplayName\" = \"App " + std::to_string(i) + " " + language + "\";\n");
            }
            bundles.push_back(bundle);
        }
    }
    ~Tree() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    AppScanner scanner() const {
        AppScanner result({root / "Applications", root / "Applications" / "Utilities"}, 3);
        // A fixed language list keeps the machine's own settings out of the result.
        result.languages = [] { return std::vector<std::string>{"de-DE", "en"}; };
        return result;
    }
};

// Built on the first call, shared by the benchmarks and removed at program exit. It is const
// because a changed root would break the paths the others use.
const Tree& tree() {
    static const Tree shared;
    return shared;
}

// Counts entries below the folder, 6,503 for the generated tree: 13 per bundle plus Utilities,
// Suite and Tools. A folder that can't be opened counts as empty.
std::size_t bareWalk(const std::string& folder) {
    std::size_t entries = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    std::vector<std::string> folders;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + std::string(name);
        struct stat info {};
        // lstat doesn't follow symbolic links, so a link to a folder is counted but not entered.
        if (::lstat(path.c_str(), &info) != 0) continue;
        ++entries;
        if (S_ISDIR(info.st_mode)) folders.push_back(path);
    }
    ::closedir(dir);
    // Subfolders wait until this folder is closed, so one directory handle is open at a time
    // however deep the tree.
    for (const auto& child : folders) entries += bareWalk(child);
    return entries;
}

void BM_BareWalk(benchmark::State& state) {
    const std::string root = (tree().root / "Applications").string();
    // Builds the tree and warms the cache before timing starts.
    bareWalk(root);
    for (auto _ : state) benchmark::DoNotOptimize(bareWalk(root));
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMillisecond);

void BM_Scan(benchmark::State& state) {
    const auto scanner = tree().scanner();
    // An untimed scan for the warm cache; with no known records, the timed ones start from nothing
    // too.
    std::size_t count = scanner.scan({}).size();
    for (auto _ : state) {
        auto records = scanner.scan({});
        count = records.size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["bundles"] = static_cast<double>(count);
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond);

void BM_RescanAfterOneBundleChanged(benchmark::State& state) {
    const auto scanner = tree().scanner();
    AppScanner::Known known;
    // Filled once and not updated in the loop, so in each pass bundle 250 is compared with its
    // first record while the other 499 are unchanged.
    for (auto& record : scanner.scan({})) known.emplace(record.identity.path, record);
    const fs::path changed = tree().bundles[250] / "Contents" / "Info.plist";
    int generation = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // The write is outside the timing. The generation rises each time, so the version goes
        // 1.1, 1.2 and on, and no pass finds the plist of the pass before.
        write(changed, infoPlist(250, generation++));
        state.ResumeTiming();
        auto records = scanner.scan(known);
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_RescanAfterOneBundleChanged)->Unit(benchmark::kMillisecond);

}  // namespace
