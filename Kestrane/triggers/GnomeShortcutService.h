#pragma once

#include "Kestrane/triggers/KeySymbols.h"
#include "Kestrane/triggers/ShortcutService.h"

#include <memory>

namespace kestrane {

class GnomeKeybindings;

// GNOME's custom keybindings: one entry per role under a path of Kestrane's own
// ("…/custom-keybindings/kestrane-toggle-launcher/", "…/kestrane-launchpad-key/"), whose command
// starts Kestrane again; the running copy hears of that start and toggles. The user's other
// entries and the desktop's own bindings are only read, to refuse a combination they hold.
// Answers come at once.
class GnomeShortcutService final : public ShortcutService {
public:
    // `program`: the Kestrane to run (quoted for the desktop's command line).
    GnomeShortcutService(std::unique_ptr<GnomeKeybindings> keybindings, const QString& program,
                         KeySymbols::Lookup lookup = {});
    ~GnomeShortcutService() override;

    // "kestrane-toggle-launcher", "kestrane-launchpad-key".
    static std::string entryId(Role role);
    // The command line that runs `program`, quoted as GLib's shell parser reads it.
    static std::string command(const QString& program);

    std::string name() const override { return "GNOME's custom keybindings"; }
    void bind(Role role, const KeyCombination& combination, Completion completion) override;
    void unbind(Role role) override;

private:
    std::unique_ptr<GnomeKeybindings> keybindings_;
    std::string command_;
    KeySymbols::Lookup lookup_;
};

}  // namespace kestrane
