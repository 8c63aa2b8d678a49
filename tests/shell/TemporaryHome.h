#pragma once

// A home for the coordinator in a temporary folder: HOME and the XDG folders point into it, no
// desktop or language is named, and the folders of app bundles ("home/Applications") and of
// shared desktop entries ("share/applications") exist. The environment comes back afterwards.

#include "Kestrane/shell/AppCoordinator.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <optional>
#include <string>

namespace kestrane::test {

class TemporaryHome {
public:
    explicit TemporaryHome(const TemporaryDirectory& folder)
        : folder_(folder),
          home_("HOME", (folder / "home").string()),
          data_("XDG_DATA_HOME", (folder / "home/.local/share").string()),
          dataDirs_("XDG_DATA_DIRS", (folder / "share").string()),
          config_("XDG_CONFIG_HOME", (folder / "home/.config").string()),
          cache_("XDG_CACHE_HOME", (folder / "home/.cache").string()),
          desktop_("XDG_CURRENT_DESKTOP", std::nullopt),
          language_("LANGUAGE", std::nullopt) {
        std::filesystem::create_directories(folder / "home/Applications");
        std::filesystem::create_directories(folder / "share/applications");
    }

    // The coordinator's files where the program keeps them under this home.
    AppCoordinator::Locations locations() const {
        return {
            .layoutDirectory = folder_ / "home/.local/share/Kestrane",
            .iconDirectory = folder_ / "home/.cache/Kestrane/Icons",
            .usageFile = folder_ / "home/.local/share/Kestrane/usage.json",
            .home = folder_ / "home",
            .touchpads = {},
            .wallpaperCache = {},
        };
    }

    // Writes the Info.plist of "home/Applications/<name>.app": the id "org.example.<name>", the
    // program "<name>" (not written here). Returns the bundle's Contents folder.
    std::filesystem::path bundle(const std::string& name) const {
        const std::filesystem::path contents = folder_ / "home/Applications" / (name + ".app") / "Contents";
        writeFile(contents / "Info.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                  "<key>CFBundleIdentifier</key><string>org.example." +
                      name +
                      "</string>"
                      "<key>CFBundleExecutable</key><string>" +
                      name + "</string></dict></plist>\n");
        return contents;
    }

private:
    const TemporaryDirectory& folder_;
    ScopedEnvironment home_, data_, dataDirs_, config_, cache_, desktop_, language_;
};

}  // namespace kestrane::test
