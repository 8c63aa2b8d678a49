#pragma once

#include "foundation/Process.h"
#include "support/TemporaryDirectory.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace kestrane::test {

// GNOME's media-keys schema as gnome-settings-daemon-common installs it, compiled into a folder
// of the test's own with a small window-manager schema beside it (one binding, "close" on
// <Alt>F4), so that neither the machine's other schemas nor dconf come into sight. None, with
// `why` set, when the schema or glib-compile-schemas is missing.
inline std::optional<std::filesystem::path> compileGnomeKeybindingSchemas(const std::filesystem::path& folder,
                                                                          std::string& why) {
    using namespace std::chrono_literals;
    const std::filesystem::path installed =
        "/usr/share/glib-2.0/schemas/org.gnome.settings-daemon.plugins.media-keys.gschema.xml";
    if (!std::filesystem::is_regular_file(installed)) {
        why = "needs GNOME's media-keys schema (gnome-settings-daemon-common)";
        return std::nullopt;
    }
    if (!Process::output({"sh", "-c", "command -v glib-compile-schemas"}, 5s, 4096)) {
        why = "needs glib-compile-schemas (libglib2.0-bin) to compile the schema";
        return std::nullopt;
    }
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(installed, folder / installed.filename(),
                               std::filesystem::copy_options::overwrite_existing);
    writeFile(folder / "org.gnome.desktop.wm.keybindings.gschema.xml",
              "<schemalist>\n"
              "  <schema id=\"org.gnome.desktop.wm.keybindings\" path=\"/org/gnome/desktop/wm/keybindings/\">\n"
              "    <key name=\"close\" type=\"as\"><default>['&lt;Alt&gt;F4']</default></key>\n"
              "  </schema>\n"
              "</schemalist>\n");
    if (!Process::output({"glib-compile-schemas", folder.string()}, 30s, 65536)) {
        why = "glib-compile-schemas failed";
        return std::nullopt;
    }
    return folder;
}

// A key file that already holds a custom keybinding of the user's: "Terminal", <Control><Alt>t.
inline void writeUserKeybinding(const std::filesystem::path& keyfile) {
    writeFile(keyfile,
              "[org/gnome/settings-daemon/plugins/media-keys]\n"
              "custom-keybindings=['/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/']\n"
              "\n"
              "[org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0]\n"
              "name='Terminal'\n"
              "command='gnome-terminal'\n"
              "binding='<Control><Alt>t'\n");
}

}  // namespace kestrane::test
