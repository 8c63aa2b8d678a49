/*
 * Keeps the launcher's global shortcut: reads and stores the combination, claims it, and reports
 * presses and releases as keyEvent. There are two ways to claim it. With a desktop service,
 * bindThroughService() asks and the answer comes back through a completion; without one, grab()
 * takes the key from the X server and handle() receives its events. start() must run before
 * anything is claimed, and recording a new combination suspends the claim. grabbed_ tells what is
 * held in X, while problem_ holds the text for the settings and changes through setProblem().
 */
#include "Kestrane/triggers/LauncherShortcut.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/triggers/KeyCodeTable.h"
#include "Kestrane/triggers/KeySymbols.h"
#include "Kestrane/triggers/LaunchpadKeyTrigger.h"
#include "Kestrane/triggers/ShortcutService.h"
#include "input/X11KeyGrabber.h"

#include <QCoreApplication>
#include <QPointer>

#include <array>

namespace kestrane {

namespace {

// The lock keys a passive grab must name too, or the shortcut dies while one is on.
constexpr std::array<std::uint16_t, 4> lockVariants{0, KeyGrabber::lockMask, KeyGrabber::mod2Mask,
                                                    KeyGrabber::lockMask | KeyGrabber::mod2Mask};
// handle() compares just these bits of an event's state, so Caps Lock or Num Lock being on does
// not hide the shortcut.
constexpr std::uint16_t relevantModifiers =
    KeyGrabber::shiftMask | KeyGrabber::controlMask | KeyGrabber::mod1Mask | KeyGrabber::mod4Mask;

}  // namespace

// Command maps to Control and control to mod4, so command and option together give controlMask |
// mod1Mask. fromXModifiers() must mirror this exchange, or a recorded combination would be grabbed
// with other keys.
std::uint16_t KeyCombination::xModifiers() const {
    std::uint16_t mask = 0;
    if ((modifiers & shift) != 0) mask |= KeyGrabber::shiftMask;
    if ((modifiers & command) != 0) mask |= KeyGrabber::controlMask;
    if ((modifiers & option) != 0) mask |= KeyGrabber::mod1Mask;
    if ((modifiers & control) != 0) mask |= KeyGrabber::mod4Mask;
    return mask;
}

// Bits without a counterpart, such as the lock keys, are dropped, so a state read while Num Lock
// is on gives the same flags.
std::uint64_t KeyCombination::fromXModifiers(std::uint16_t state) {
    std::uint64_t flags = 0;
    if ((state & KeyGrabber::shiftMask) != 0) flags |= shift;
    if ((state & KeyGrabber::controlMask) != 0) flags |= command;
    if ((state & KeyGrabber::mod1Mask) != 0) flags |= option;
    if ((state & KeyGrabber::mod4Mask) != 0) flags |= control;
    return flags;
}

// Untranslated, with the modifiers in a fixed order: command and option with code 37 give
// "Control+Alt+L". The log lines here use it; takenText() uses the translated KeySymbols::text()
// instead.
QString KeyCombination::label() const {
    QString text;
    if ((modifiers & control) != 0) text += QStringLiteral("Super+");
    if ((modifiers & command) != 0) text += QStringLiteral("Control+");
    if ((modifiers & option) != 0) text += QStringLiteral("Alt+");
    if ((modifiers & shift) != 0) text += QStringLiteral("Shift+");
    return text + KeyCodeTable::label(keyCode);
}

// Shift by itself does not suffice, since Shift with a letter is ordinary typing. The key must
// have an X keycode and not be a modifier itself, and unknown flag bits are refused.
bool KeyCombination::isUsable() const {
    return KeyCodeTable::xKeycode(keyCode).has_value() && !KeyCodeTable::isModifier(keyCode) &&
           (modifiers & ~allModifiers) == 0 && (modifiers & (control | option | command)) != 0;
}

// Connects the callbacks but claims no key; that waits for start(). A null `grabber` means the X
// server's own.
LauncherShortcut::LauncherShortcut(UserDefaults defaults, std::unique_ptr<KeyGrabber> grabber, QObject* parent)
    : QObject(parent),
      defaults_(std::move(defaults)),
      grabber_(grabber ? std::move(grabber) : std::make_unique<X11KeyGrabber>()),
      combination_(initialCombination()) {
    grabber_->onKey = [this](const KeyEvent& event) { return handle(event); };
    grabber_->onGrabLost = [this](std::uint8_t keycode, std::uint16_t) {
        // The loss of one lock variant releases all four. grabbed_ is empty after that, so further
        // reports for the same key end here.
        if (!grabbed_ || grabbed_->first != keycode) return;
        // All or nothing, as when grabbing.
        ungrab();
        taken();
    };
}

LauncherShortcut::~LauncherShortcut() {
    // The callbacks go first, so that nothing the grabber does from here on calls back into an
    // object being destroyed.
    grabber_->onKey = nullptr;
    grabber_->onGrabLost = nullptr;
    ungrab();
}

// Nothing stored is the normal first run and does not set `invalid`; a stored value of the wrong
// shape or with an unusable combination does. In both cases the initial combination is returned.
KeyCombination LauncherShortcut::read(const UserDefaults& defaults, bool* invalid) {
    if (invalid != nullptr) *invalid = false;
    const PropertyList* stored = defaults.object(defaultsKey);
    if (stored == nullptr) return initialCombination();
    // Outside input: the code must name a key, the flags only modifiers.
    KeyCombination combination;
    bool usable = false;
    if (const auto* dictionary = std::get_if<PropertyList::Dictionary>(&stored->value)) {
        const auto keyCode = dictionary->find("keyCode");
        const auto modifiers = dictionary->find("modifiers");
        if (keyCode != dictionary->end() && modifiers != dictionary->end()) {
            const auto code = UserDefaults::convertedInteger(keyCode->second);
            const auto flags = UserDefaults::convertedInteger(modifiers->second);
            // A negative number must be stopped before the cast, which would turn it into a huge
            // set of flags.
            if (code && flags && *flags >= 0) {
                combination = {*code, static_cast<std::uint64_t>(*flags)};
                usable = combination.isUsable();
            }
        }
    }
    if (usable) return combination;
    if (invalid != nullptr) *invalid = true;
    return initialCombination();
}

bool LauncherShortcut::desktopKeepsItsKeys() const { return service_ != nullptr || X11KeyGrabber::waylandSession(); }

// Later calls do nothing. An unusable stored value is replaced in memory but left as it is in the
// settings until a combination is stored.
void LauncherShortcut::start() {
    if (started_) return;
    started_ = true;
    bool invalid = false;
    combination_ = read(defaults_, &invalid);
    if (invalid) {
        Log::error("shortcut: the stored combination is not usable; using " + combination_.label().toStdString());
    }
    grab();
}

// An unusable combination is ignored without a signal. A running service decides first, and
// storing waits for its answer; otherwise the combination is stored and grabbed at once, and stays
// chosen even if the grab fails.
void LauncherShortcut::setCombination(KeyCombination combination) {
    if (!combination.isUsable()) return;
    if (service_ && started_) {
        bindThroughService(combination, true);
        return;
    }
    // Stored even when it equals the current one: after start() fell back to the initial
    // combination, choosing that same one replaces the unusable stored value.
    store(combination);
    if (combination == combination_) return;
    // grab() returns at once while grabbed_ is set, so the old key has to be released before the
    // new one can be taken.
    ungrab();
    combination_ = combination;
    grab();
    emit combinationChanged();
}

// A failure is logged and not returned; the combination then holds for this run alone.
void LauncherShortcut::store(const KeyCombination& combination) {
    PropertyList::Dictionary stored;
    stored["keyCode"] = PropertyList{combination.keyCode};
    stored["modifiers"] = PropertyList{static_cast<std::int64_t>(combination.modifiers)};
    if (const std::error_code error = defaults_.set(defaultsKey, PropertyList{std::move(stored)})) {
        Log::error("shortcut: could not store the combination: " + error.message());
    }
}

void LauncherShortcut::setSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    // The desktop catches only the one combination bound: every other reaches the recorder.
    if (service_) {
        // A new recording ends the display of the last refusal. Without clearing refusal_ as well,
        // the next successful bind would show it again.
        if (suspended && !refusal_.isEmpty()) {
            refusal_.clear();
            setProblem({});
        }
        return;
    }
    if (suspended) {
        ungrab();
    } else {
        // suspended_ is already false here, which grab() requires.
        grab();
    }
}

// Does nothing before start(), while suspended or when a key is already held, so callers need not
// check. The ways are tried in order: the service, then the Wayland notice, then the X server.
void LauncherShortcut::grab() {
    if (!started_ || suspended_ || grabbed_) return;
    if (service_) {
        bindThroughService(combination_, false);
        return;
    }
    if (X11KeyGrabber::waylandSession()) {
        setProblem(LaunchpadKeyTrigger::waylandText());
        return;
    }
    const std::optional<std::uint8_t> keycode = KeyCodeTable::xKeycode(combination_.keyCode);
    if (!keycode) return;
    const std::uint16_t modifiers = combination_.xModifiers();
    std::size_t grabbedVariants = 0;
    KeyGrabber::Result result = KeyGrabber::Result::grabbed;
    for (const std::uint16_t lock : lockVariants) {
        // Four grabs make up one shortcut: no lock, Caps Lock, Num Lock, both. If the third is
        // refused, grabbedVariants is 2 and the first two are released below.
        result = grabber_->grabKey(*keycode, modifiers | lock);
        if (result != KeyGrabber::Result::grabbed) break;
        ++grabbedVariants;
    }
    if (result == KeyGrabber::Result::grabbed) {
        grabbed_ = std::make_pair(*keycode, modifiers);
        down_ = false;
        setProblem({});
        return;
    }
    // Half a shortcut (alive only with NumLock on, say) would be a riddle: all or nothing.
    for (std::size_t i = 0; i < grabbedVariants; ++i) grabber_->ungrabKey(*keycode, modifiers | lockVariants[i]);
    if (result == KeyGrabber::Result::unavailable) {
        setProblem(LaunchpadKeyTrigger::noDisplayText());
    } else {
        taken();
    }
}

// The line is logged once and then held in loggedProblem_, so a key that is still taken after a
// recording does not fill the log. setProblem() forgets it when the problem ends.
void LauncherShortcut::taken() {
    setProblem(takenText(combination_));
    const std::string line = "shortcut: " + combination_.label().toStdString() + " is taken by another program";
    if (QString::fromStdString(line) != loggedProblem_) Log::error(line);
    loggedProblem_ = QString::fromStdString(line);
}

// The desktop's answer may come later; only the latest request's answer counts. A recorded
// combination is stored once the desktop took it; a refused one is not, the one before is bound
// again (kglobalaccel drops it with the refusal), and the refusal stays shown until the next
// recording.
void LauncherShortcut::bindThroughService(KeyCombination combination, bool recorded) {
    // The number is raised before bind() is called, because a service may run the completion
    // before bind() returns.
    const std::uint64_t request = ++serviceRequest_;
    const KeyCombination before = combination_;
    QPointer<LauncherShortcut> self(this);
    auto answered = [self, request, combination, before, recorded](const ShortcutService::Answer& answer) {
        // The object may be gone when the answer comes, so `self` is tested before its counter is
        // read.
        if (!self || request != self->serviceRequest_) return;
        if (answer.outcome == ShortcutService::Outcome::bound) {
            // refusal_ is usually empty and clears the problem. After a refused recording it still
            // holds that text, so binding the earlier combination again does not wipe it.
            self->setProblem(self->refusal_);
            if (!recorded) return;
            self->store(combination);
            if (combination == self->combination_) return;
            self->combination_ = combination;
            emit self->combinationChanged();
            return;
        }
        QString problem;
        if (answer.outcome == ShortcutService::Outcome::taken) {
            Log::error("shortcut: " + combination.label().toStdString() + " is taken by the desktop (" + answer.detail +
                       ")");
            problem = takenText(combination);
        } else {
            Log::error("shortcut: " + self->service_->name() + " did not take " + combination.label().toStdString() +
                       ": " + answer.detail);
            problem = LaunchpadKeyTrigger::failureText();
        }
        if (!recorded) {
            self->setProblem(problem);
            // What the desktop still holds for the role (another key, from an earlier run) would
            // toggle while the settings say the combination does nothing.
            self->service_->unbind(ShortcutService::Role::shortcut);
            return;
        }
        self->refusal_ = problem;
        self->setProblem(problem);
        // With A bound and B refused, combination_ is still A, and A is asked for with `recorded`
        // false. If A fails too, the branch above ends it, so this does not loop.
        if (!(combination == before)) self->bindThroughService(before, false);
    };
    service_->bind(ShortcutService::Role::shortcut, combination, std::move(answered));
}

QString LauncherShortcut::takenText(const KeyCombination& combination) {
    //: Settings: the global shortcut is held by another program; the combination.
    return QCoreApplication::translate("LauncherShortcut", "%1 is taken by another program.")
        .arg(KeySymbols::text(combination));
}

// Releases what grabbed_ names, not combination_, so it fits the grabs made even if the
// combination has changed since. The masks must be the same four that grab() used.
void LauncherShortcut::ungrab() {
    if (!grabbed_) return;
    for (const std::uint16_t lock : lockVariants) grabber_->ungrabKey(grabbed_->first, grabbed_->second | lock);
    grabbed_.reset();
    down_ = false;
}

// Emits only on a real change. The Wayland notice is logged when that text replaces an empty one,
// and so is not repeated while it stands.
void LauncherShortcut::setProblem(QString problem) {
    if (problem == problem_) return;
    if (!problem.isEmpty() && problem_.isEmpty() && problem == LaunchpadKeyTrigger::waylandText())
        Log::notice("shortcut: a Wayland session: keys of other apps cannot be caught");
    if (problem.isEmpty()) loggedProblem_.clear();
    problem_ = std::move(problem);
    emit problemChanged();
}

// Returns whether the event belonged to the shortcut. The signals are queued, so their receivers
// run after this has returned to the grabber and may change or release the shortcut; if this
// object is destroyed first, they are dropped.
bool LauncherShortcut::handle(const KeyEvent& event) {
    if (!grabbed_ || event.keycode != grabbed_->first) return false;
    if (!event.press) {
        // The modifiers may be let go first: the key's release ends the press whatever they are.
        if (!down_) return false;
        down_ = false;
        releasedAt_ = event.time;
        QMetaObject::invokeMethod(
            this, [this] { emit keyEvent(false); }, Qt::QueuedConnection);
        return true;
    }
    // A press with further modifiers is not ours: for Control+L, a state with Control and Shift is
    // refused, while Control with Num Lock passes.
    if ((event.state & relevantModifiers) != grabbed_->second) return false;
    // A repeat: a press of a key already down, or (without detectable auto-repeat) a press at
    // the very time of the last release.
    const bool repeat = down_ || (!grabber_->detectableAutoRepeat && releasedAt_ != 0 && releasedAt_ == event.time);
    // Set for a repeat too. Otherwise the next release would be refused above, releasedAt_ would
    // keep its old time, and the following repeat would count as a fresh press. For example, a
    // release at 5000 followed by a press at 5000 is a repeat, while a press at 5030 is new.
    down_ = true;
    if (repeat) return true;
    QMetaObject::invokeMethod(
        this, [this] { emit keyEvent(true); }, Qt::QueuedConnection);
    return true;
}

}  // namespace kestrane
