/*
 * Registers key combinations as custom keybindings of the GNOME desktop, whose command starts the
 * program given to the constructor. Binding turns the combination into GNOME's accelerator text,
 * asks whether something else holds it, and only then writes the role's entry; whichever step ends
 * it, the outcome reaches the completion before bind returns. Both roles share one command line,
 * quoted once at construction.
 */
#include "Kestrane/triggers/GnomeShortcutService.h"

#include "Kestrane/common/Log.h"
#include "desktop/GnomeKeybindings.h"

namespace kestrane {

GnomeShortcutService::GnomeShortcutService(std::unique_ptr<GnomeKeybindings> keybindings, const QString& program,
                                           KeySymbols::Lookup lookup)
    : keybindings_(std::move(keybindings)), command_(command(program)), lookup_(std::move(lookup)) {}

GnomeShortcutService::~GnomeShortcutService() = default;

std::string GnomeShortcutService::entryId(Role role) {
    return role == Role::shortcut ? "kestrane-toggle-launcher" : "kestrane-launchpad-key";
}

std::string GnomeShortcutService::command(const QString& program) {
    const std::string path = program.toStdString();
    // An empty path is not plain either: it becomes a pair of quotes, still a word of its own on
    // the command line. Bytes outside ASCII also lead to quoting.
    bool plain = !path.empty();
    for (const char c : path) {
        plain &= (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
                 c == '_' || c == '-' || c == '+';
    }
    if (plain) return path;
    // Single quotes keep everything as it is but a single quote, which closes, is escaped and
    // opens again.
    std::string quoted = "'";
    // For example, /opt/it's/kestrane becomes '/opt/it'\''s/kestrane'.
    for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void GnomeShortcutService::bind(Role role, const KeyCombination& combination, Completion completion) {
    auto answer = [&](Outcome outcome, std::string detail) {
        if (completion) completion(Answer{outcome, std::move(detail)});
    };
    const std::optional<QString> binding = KeySymbols::gnomeBinding(combination, lookup_);
    if (!binding) {
        answer(Outcome::failed, "the key at code " + std::to_string(combination.keyCode) + " has no key symbol");
        return;
    }
    const std::string accelerator = binding->toStdString();
    if (auto holder = keybindings_->holder(accelerator, {entryId(Role::shortcut), entryId(Role::launchpadKey)})) {
        answer(Outcome::taken, accelerator + " is GNOME's " + *holder);
        return;
    }
    const GnomeKeybindings::Entry entry{"Kestrane: " + title(role).toStdString(), command_, accelerator};
    if (auto problem = keybindings_->set(entryId(role), entry)) {
        answer(Outcome::failed, *problem);
        return;
    }
    answer(Outcome::bound, accelerator);
}

// No completion is passed here, so a failed removal is logged and the caller does not hear of it.
void GnomeShortcutService::unbind(Role role) {
    if (auto problem = keybindings_->remove(entryId(role)))
        Log::error("shortcut: could not remove GNOME's custom keybinding " + entryId(role) + ": " + *problem);
}

}  // namespace kestrane
