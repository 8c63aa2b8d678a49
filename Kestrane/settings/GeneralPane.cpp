/*
 * Builds the settings pane for starting the launcher, its appearance outside its own window and
 * the interface language. Data runs in a loop: a user's action writes to the preferences or the
 * model, and a sync method then reads the stored value back into the control. Change signals reach
 * the same sync methods, so changes made elsewhere show up too. Several pickers translate between
 * row numbers and stored values, so the order of their items must agree with both the handler that
 * writes and the sync method that reads. The icon picker only reports a choice; the pane stores it
 * and sets the mark.
 */
#include "Kestrane/settings/GeneralPane.h"

#include "Kestrane/common/TextFormat.h"
#include "Kestrane/settings/SettingsTitles.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kestrane {

namespace {

// Sizes are in logical pixels. The padding goes on both sides of the picture, so the tile is 44 +
// 2 × 3 = 50 wide.
constexpr double iconSide = 44;
constexpr double iconPadding = 3;
constexpr double iconRadius = 13;
constexpr double ringWidth = 2;
constexpr double dotSide = 5;
constexpr double dotSpacing = 4;
constexpr int pickerSpacing = 12;

// The length is passed along because a string_view need not end in a null character.
QString fromView(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// One style's picture, tile, ring and dot.
class AppIconButton final : public QAbstractButton {
public:
    // The style's raw value becomes the object name, so a button can be found without its
    // translated title. TabFocus lets the keyboard reach the button while a mouse click leaves the
    // focus where it was.
    AppIconButton(AppIconStyle style, QWidget* parent) : QAbstractButton(parent), style_(style) {
        setCheckable(true);
        setToolTip(style.title());
        setAccessibleName(style.title());
        setObjectName(fromView(style.rawValue()));
        setFocusPolicy(Qt::TabFocus);
        const int side = static_cast<int>(iconSide + 2 * iconPadding);
        // The extra height is room for the dot: 50 + 4 + 5 = 59. It is reserved for unchosen
        // styles too, so choosing one moves nothing.
        setFixedSize(side, static_cast<int>(side + dotSpacing + dotSide));
    }

protected:
    // A checkable button would toggle itself when clicked. Doing nothing here leaves the mark to
    // setSelection, while clicked is still emitted.
    void nextCheckState() override {}
    // Painted from back to front: tint, picture, ring and dot, then the focus outline. Tint, ring
    // and dot depend on the checked state, the outline on focus alone.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double side = iconSide + 2 * iconPadding;
        const QRectF tile(0, 0, side, side);
        const QColor accent = palette().color(QPalette::Highlight);
        if (isChecked()) {
            QColor fill = accent;
            fill.setAlphaF(0.18f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(tile, iconRadius, iconRadius);
        }
        // Drawn afresh each time: the standard picture follows the icon theme.
        const QImage image = style_.image(96, devicePixelRatioF());
        // The target is the tile less its padding, 44 on each side; drawImage scales the picture
        // to fit it.
        painter.drawImage(tile.adjusted(iconPadding, iconPadding, -iconPadding, -iconPadding), image);
        if (isChecked()) {
            painter.setPen(QPen(accent, ringWidth));
            painter.setBrush(Qt::NoBrush);
            // A pen is centred on its path, so a ring 2 wide drawn on the tile's edge would lose
            // its outer half to clipping. Moving the path in by 1 keeps it whole, and the radius
            // shrinks to 12 to keep the corners concentric.
            const double inset = ringWidth / 2;
            painter.drawRoundedRect(tile.adjusted(inset, inset, -inset, -inset), iconRadius - inset,
                                    iconRadius - inset);
            painter.setPen(Qt::NoPen);
            painter.setBrush(accent);
            // Centred under the tile: x is (50 - 5) / 2 = 22.5 and y is 54, so the dot ends at 59,
            // the bottom of the widget.
            painter.drawEllipse(QRectF((side - dotSide) / 2, side + dotSpacing, dotSide, dotSide));
        }
        if (hasFocus()) {
            painter.setPen(QPen(accent, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), iconRadius, iconRadius);
        }
    }

private:
    AppIconStyle style_;
};

}  // namespace

// App icon picker

AppIconPicker::AppIconPicker(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(pickerSpacing);
    // Slot i holds the button of the style at position i, which setSelection and button() rely on.
    // The array has three slots, so the list of styles must not grow past that without it.
    for (std::size_t i = 0; i < AppIconStyle::allCases().size(); ++i) {
        const AppIconStyle style = AppIconStyle::allCases()[i];
        auto* button = new AppIconButton(style, this);
        buttons_[i] = button;
        layout->addWidget(button, 0, Qt::AlignVCenter);
        // Only passes the choice on. The mark stays where it was until the owner calls
        // setSelection.
        connect(button, &QAbstractButton::clicked, this, [this, style] { emit chosen(style); });
    }
    layout->addStretch(1);
    // Marks the default style, so that one button is checked before any stored value arrives.
    setSelection(selection_);
}

void AppIconPicker::setSelection(AppIconStyle style) {
    selection_ = style;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const QSignalBlocker blocker(buttons_[i]);
        buttons_[i]->setChecked(AppIconStyle::allCases()[i] == style);
        // setChecked does nothing when the state is unchanged, so the repaint is asked for
        // separately.
        buttons_[i]->update();
    }
}

QAbstractButton* AppIconPicker::button(AppIconStyle style) const {
    // Uses the style's value as an index, so values must count from 0 in the order of allCases().
    return buttons_[static_cast<std::size_t>(style.value())];
}

// Pane

const std::array<std::pair<std::string_view, std::string_view>, 11>& GeneralPane::languages() {
    // The views point at string literals, which last as long as the program. The number of rows is
    // part of the return type, so a new language also changes the declaration.
    static const std::array<std::pair<std::string_view, std::string_view>, 11> table{{
        {"en", "English"},
        {"zh-Hans", "简体中文"},
        {"zh-Hant", "繁體中文"},
        {"ja", "日本語"},
        {"ko", "한국어"},
        {"de", "Deutsch"},
        {"fr", "Français"},
        {"es", "Español"},
        {"pt-BR", "Português (Brasil)"},
        {"it", "Italiano"},
        {"ru", "Русский"},
    }};
    return table;
}

// The picker can show one corner while the preference holds a set. If several are stored, the
// first is shown and the rest stay stored until the user picks something, which replaces the whole
// set.
std::optional<HotCornerDetector::Corner> GeneralPane::hotCornerChoice(const HotCornerDetector::Corners& corners) {
    for (const auto corner : HotCornerDetector::Corner::allCases()) {
        if (corners.contains(corner)) return corner;
    }
    return std::nullopt;
}

GeneralPane::GeneralPane(SettingsModel& model, Preferences& preferences, QWidget* parent)
    : SettingsForm(parent), model_(model), preferences_(preferences) {
    // Launch
    launch_ = addSection(tr("Launch"));
    login_ = makeSwitch(this);
    addRow(launch_, tr("Start at Login"), login_);
    loginMessage_ = caption(QString(), this);
    addRow(launch_, loginMessage_);
    // Asked for once, while the pane is built. Without a coordinator, or with one that has no
    // recorder, shortcut_ stays null and the row is left out.
    if (const auto coordinator = model.coordinator()) shortcut_ = coordinator->makeShortcutRecorder(this);
    if (shortcut_) addRow(launch_, tr("Keyboard Shortcut"), shortcut_);
    launchpadKey_ = makeSwitch(this);
    //: Settings switch: a key that shows or hides the launcher from anywhere (by default the
    //: Launchpad key of Apple keyboards, XF86LaunchB); which key is chosen under Advanced.
    addRow(launch_, tr("Launcher Key"), launchpadKey_);
    {
        auto* note = caption(TextFormat::substitute(
            tr("Needs permission in Privacy & Security › %1 to catch the key before the system does."),
            {SettingsModel::accessibilityPaneName()}));
        auto* open = button(tr("Open System Settings…"));
        permission_ = row({note, nullptr, open}, this);
        connect(open, &QAbstractButton::clicked, &model_, [this] { model_.openAccessibilitySettings(); });
        addRow(launch_, permission_);
    }
    trackpad_ = new QComboBox(this);
    trackpad_->addItem(tr("Off"));
    trackpad_->addItem(tr("Pinch with Thumb and Three Fingers"));
    //: Settings: which gesture on the touchpad opens and closes the launcher.
    addRow(launch_, tr("Touchpad"), trackpad_);
    hotCorner_ = new QComboBox(this);
    hotCorner_->addItem(tr("Off"));
    // Row 0 is Off, so the corner at position i sits in row i + 1. The handler below and
    // syncHotCorner both depend on this shift.
    for (const auto corner : HotCornerDetector::Corner::allCases()) hotCorner_->addItem(title(corner));
    {
        // Why a chosen corner does nothing, under the picker, as the shortcut's recorder says
        // its problem.
        auto* control = new QWidget(this);
        auto* column = new QVBoxLayout(control);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        hotCornerProblem_ = new QLabel(control);
        hotCornerProblem_->setObjectName(QStringLiteral("hotCornerProblem"));
        hotCornerProblem_->setTextFormat(Qt::PlainText);
        hotCornerProblem_->setWordWrap(true);
        hotCornerProblem_->setForegroundRole(QPalette::PlaceholderText);
        column->addWidget(hotCorner_);
        column->addWidget(hotCornerProblem_);
        // The row is given the wrapper and not the picker, so the picker needs its own name for
        // screen readers.
        hotCorner_->setAccessibleName(tr("Hot Corner"));
        addRow(launch_, tr("Hot Corner"), control);
    }

    // Appearance
    appearance_ = addSection(tr("Appearance"));
    const Section& appearance = appearance_;
    menuBarIcon_ = makeSwitch(this);
    //: Settings switch: Kestrane's icon in the tray of the desktop's panel (its menu opens the launcher,
    //: the settings, or quits).
    addRow(appearance, tr("Show Tray Icon"), menuBarIcon_);
    //: Settings: under the switch of the tray icon, while it is on and the desktop has neither a StatusNotifierItem host nor an XEmbed system tray to show it in.
    noTray_ = caption(tr("This desktop has no system tray, so the icon cannot be shown."), this);
    addRow(appearance, noTray_);
    dockMenu_ = new QComboBox(this);
    dockMenu_->addItem(tr("Settings Only"));
    dockMenu_->addItem(tr("Recently Opened Apps"));
    dockMenu_->addItem(tr("All Apps"));
    //: Settings: what the menu of Kestrane's entry in a dock or task manager (its right-click menu) lists.
    addRow(appearance, tr("Dock or Task Manager Menu"), dockMenu_);
    appIcon_ = new AppIconPicker(this);
    addRow(appearance, tr("App Icon"), appIcon_);

    // Language
    const Section language = addSection(QString(), tr("Kestrane restarts in the new language straight away."));
    language_ = new QComboBox(this);
    addRow(language, tr("Language"), language_);
    addStretch();

    // Writes, from the user's own signals only; each control is then put back to what is
    // stored, whatever happened (a refused login item notifies nobody).
    connect(login_, &QAbstractButton::clicked, this, [this](bool on) {
        model_.setLogin(on);
        syncLogin();
    });
    connect(launchpadKey_, &QAbstractButton::clicked, this, [this](bool on) {
        preferences_.setLaunchpadKeyEnabled(on);
        syncLaunchpadKey();
    });
    // activated is sent only when the user picks a row, unlike currentIndexChanged, so filling or
    // syncing a picker writes nothing.
    connect(trackpad_, &QComboBox::activated, this, [this](int index) {
        preferences_.setPinchEnabled(index == 1);
        syncPinch();
    });
    connect(hotCorner_, &QComboBox::activated, this, [this](int index) {
        HotCornerDetector::Corners corners;
        // Row 3 gives allCases()[2]. Row 0 leaves the set empty, which is how Off is stored.
        if (index > 0) corners.insert(HotCornerDetector::Corner::allCases()[static_cast<std::size_t>(index - 1)]);
        preferences_.setHotCorners(corners);
        syncHotCorner();
    });
    connect(menuBarIcon_, &QAbstractButton::clicked, this, [this](bool on) {
        preferences_.setShowsMenuBarIcon(on);
        syncMenuBarIcon();
    });
    connect(dockMenu_, &QComboBox::activated, this, [this](int index) {
        // In the order of the rows added to dockMenu_ above; syncDockMenu holds the reverse
        // mapping. All three must change together. The clamp keeps the index inside the table.
        static constexpr std::array<DockMenuApps::Case, 3> cases{DockMenuApps::none, DockMenuApps::recent,
                                                                 DockMenuApps::all};
        preferences_.setDockMenuApps(cases[static_cast<std::size_t>(std::clamp(index, 0, 2))]);
        syncDockMenu();
    });
    connect(appIcon_, &AppIconPicker::chosen, this, [this](AppIconStyle style) {
        preferences_.setAppIcon(style);
        syncAppIcon();
    });
    connect(language_, &QComboBox::activated, this, [this](int index) {
        const QVariant code = language_->itemData(index);
        // The row of a code the table does not know stands for the stored value: nothing to write.
        if (code.toString() == QLatin1String("?")) return;
        // The first row carries no data, so its null code clears the stored language and the
        // system's is followed. Any other row that gets here stores its code, such as "de" for
        // Deutsch.
        preferences_.setLanguage(code.isNull() ? std::nullopt
                                               : std::optional<std::string>(code.toString().toStdString()));
        // The restart may be under way; the picker shows what is stored meanwhile.
        syncLanguage();
    });

    // Reads: every control follows its value, whoever changes it.
    connect(&model_, &SettingsModel::loginEnabledChanged, this, &GeneralPane::syncLogin);
    connect(&model_, &SettingsModel::loginMessageChanged, this, &GeneralPane::syncLogin);
    connect(&model_, &SettingsModel::launchpadKeyStatusChanged, this, &GeneralPane::syncLaunchpadKey);
    connect(&preferences_, &Preferences::launchpadKeyEnabledChanged, this, &GeneralPane::syncLaunchpadKey);
    connect(&preferences_, &Preferences::pinchEnabledChanged, this, &GeneralPane::syncPinch);
    connect(&preferences_, &Preferences::hotCornersChanged, this, &GeneralPane::syncHotCorner);
    connect(&model_, &SettingsModel::hotCornerProblemChanged, this, &GeneralPane::syncHotCorner);
    connect(&preferences_, &Preferences::showsMenuBarIconChanged, this, &GeneralPane::syncMenuBarIcon);
    connect(&model_, &SettingsModel::trayAvailableChanged, this, &GeneralPane::syncMenuBarIcon);
    connect(&preferences_, &Preferences::dockMenuAppsChanged, this, &GeneralPane::syncDockMenu);
    connect(&preferences_, &Preferences::appIconChanged, this, &GeneralPane::syncAppIcon);
    connect(&preferences_, &Preferences::languageChanged, this, &GeneralPane::syncLanguage);
    // The first fill comes after every control exists, since the sync methods use them without
    // checking for null.
    syncLogin();
    syncLaunchpadKey();
    syncPinch();
    syncHotCorner();
    syncMenuBarIcon();
    syncDockMenu();
    syncAppIcon();
    syncLanguage();
}

void GeneralPane::syncLogin() {
    const QSignalBlocker blocker(login_);
    login_->setChecked(model_.loginEnabled());
    const auto& message = model_.loginMessage();
    loginMessage_->setText(message.value_or(QString()));
    // The whole row goes when there is no message, so no blank line is left under the switch.
    setRowVisible(launch_, loginMessage_, message.has_value());
}

void GeneralPane::syncLaunchpadKey() {
    const QSignalBlocker blocker(launchpadKey_);
    launchpadKey_->setChecked(preferences_.launchpadKeyEnabled());
    // Shown only while the key is switched on and its trigger reports missing permission.
    // Switching the key off hides the row whatever the status says.
    setRowVisible(launch_, permission_,
                  preferences_.launchpadKeyEnabled() &&
                      model_.launchpadKeyStatus().kind == LaunchpadKeyState::Kind::needsPermission);
}

void GeneralPane::syncPinch() {
    const QSignalBlocker blocker(trackpad_);
    trackpad_->setCurrentIndex(preferences_.pinchEnabled() ? 1 : 0);
}

void GeneralPane::syncHotCorner() {
    const QSignalBlocker blocker(hotCorner_);
    const auto corner = hotCornerChoice(preferences_.hotCorners());
    // The reverse of the handler's shift: no corner gives row 0, and a corner of value 2 gives row
    // 3. It relies on values matching positions in allCases().
    hotCorner_->setCurrentIndex(corner ? static_cast<int>(corner->value()) + 1 : 0);
    hotCornerProblem_->setText(model_.hotCornerProblem());
    hotCornerProblem_->setVisible(!model_.hotCornerProblem().isEmpty());
}

void GeneralPane::syncMenuBarIcon() {
    const QSignalBlocker blocker(menuBarIcon_);
    menuBarIcon_->setChecked(preferences_.showsMenuBarIcon());
    // The note needs both: the icon is wanted and there is no tray. With the switch off, a missing
    // tray is not mentioned.
    setRowVisible(appearance_, noTray_, preferences_.showsMenuBarIcon() && !model_.trayAvailable());
}

void GeneralPane::syncDockMenu() {
    const QSignalBlocker blocker(dockMenu_);
    switch (preferences_.dockMenuApps().value()) {
    case DockMenuApps::none:
        dockMenu_->setCurrentIndex(0);
        break;
    case DockMenuApps::recent:
        dockMenu_->setCurrentIndex(1);
        break;
    case DockMenuApps::all:
        dockMenu_->setCurrentIndex(2);
        break;
    }
}

// setSelection does not emit chosen, so showing the stored style cannot write it again.
void GeneralPane::syncAppIcon() { appIcon_->setSelection(preferences_.appIcon()); }

void GeneralPane::syncLanguage() {
    // Clearing and refilling would otherwise announce several index changes for rows the user
    // never picked.
    const QSignalBlocker blocker(language_);
    language_->clear();
    language_->addItem(tr("Same as the System"));
    // Row 0 follows the system, and also means that no table row has matched yet. A match is never
    // row 0, because the languages start at row 1.
    int selected = 0;
    const auto& stored = preferences_.language();
    for (const auto& [code, name] : languages()) {
        language_->addItem(fromView(name), fromView(code));
        // The row just added is the last one. A stored "ja" selects row 4, after the system row,
        // English and the two Chinese rows.
        if (stored && *stored == code) selected = language_->count() - 1;
    }
    // A code set by hand that the table does not know: shown as it is, chosen until the user
    // picks another.
    if (stored && selected == 0) {
        // The code itself is shown as the label, while "?" as data tells the handler to write
        // nothing if the row is picked again. With the 11 languages present, this is row 12.
        language_->addItem(QString::fromStdString(*stored), QStringLiteral("?"));
        selected = language_->count() - 1;
    }
    language_->setCurrentIndex(selected);
}

}  // namespace kestrane
