/*
 * Builds the settings pane for leaving apps out of the launcher and for listing the folders
 * searched for them. The constructor lays out the fixed widgets, connects the signals and then
 * runs the three sync methods, which copy the stored state into those widgets. A click writes to
 * the preferences or asks the model to act, and change signals from either lead back to a sync
 * method. The rows for hidden apps and folders are thrown away and rebuilt on each such sync, so
 * no pointer to a row should be kept.
 */
#include "Kestrane/settings/AppsPane.h"

#include "Kestrane/common/TextFormat.h"
#include "KestraneCore/catalog/AppScanner.h"
#include "foundation/StandardFolders.h"
#include "workspace/Workspace.h"

#include <QFile>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

constexpr int rowIconSide = 24;

QWidget* list(QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return widget;
}

// Old rows are hidden at once because deleteLater frees them only back in the event loop, after
// the new rows have been added. Deleting directly could destroy a row's button while it is still
// emitting the click that led to this sync.
void clear(QWidget* list) {
    // A layout is not a widget, so the list keeps its own for the next rows.
    for (QWidget* child : list->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
}

// For display only: a path that is not UTF-8 is shown with its bytes replaced, and kept as
// it is wherever it is used.
QString display(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// Plain text keeps a folder name such as "<b>" from being read as markup. The Ignored width policy
// drops the label's size hint, so a long path cannot force the pane wider.
QLabel* pathLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

}  // namespace

// An empty string stands for no home folder.
QString AppsPane::home() {
    const auto folder = StandardFolders::home();
    return folder ? display(folder->string()) : QString();
}

// The order is the order shown. With a data home of /home/u/.local/share and data dirs
// /usr/local/share and /usr/share, the list starts with the applications folder of each, in that
// order. Those are listed without asking `exists`; only the scanner's sources are filtered.
std::vector<fs::path> AppsPane::builtInFolders(const fs::path& home,
                                               const std::function<bool(const fs::path&)>& exists) {
    // Where this system's apps are first; a folder of app bundles only where there is one
    // (the catalog watches the others in case one appears).
    std::vector<fs::path> folders;
    if (const auto data = StandardFolders::dataHome()) folders.push_back(*data / "applications");
    for (const auto& data : StandardFolders::dataDirs()) folders.push_back(data / "applications");
    for (const auto& source : AppScanner::defaultSources(home)) {
        if (source.string().find("/Cryptexes/") != std::string::npos || !exists(source)) continue;
        // Drops a source already listed. Paths are compared as written, not resolved, so a link
        // and its target count as two folders.
        if (std::find(folders.begin(), folders.end(), source) == folders.end()) folders.push_back(source);
    }
    return folders;
}

AppsPane::AppsPane(SettingsModel& model, Preferences& preferences, QWidget* parent)
    : SettingsForm(parent), model_(model), preferences_(preferences) {
    // The footer starts with the shorter note; syncSwitches picks the right one before the
    // constructor ends.
    launchers_ = addSection(tr("Launchers"), launchersNote(false));
    hidesKestrane_ = makeSwitch(this);
    addRow(launchers_, tr("Hide Kestrane"), hidesKestrane_);
    hidesSystemLauncher_ = makeSwitch(this);
    //: Settings switch: leave out "Apps", the launcher app of macOS, where a copy of it was brought over.
    addRow(launchers_, tr("Hide Apps, the System's Launcher"), hidesSystemLauncher_);

    const Section hidden = addSection(tr("Hidden Apps"), tr("Hide an app from its context menu in the launcher."));
    hiddenList_ = list(this);
    addRow(hidden, hiddenList_);

    const Section folders = addSection(tr("Folders Searched for Apps"));
    builtInList_ = list(this);
    addRow(folders, builtInList_);
    extraList_ = list(this);
    addRow(folders, extraList_);
    addFolder_ = button(tr("Add Folder…"), this);
    addRow(folders, row({nullptr, addFolder_}, this));
    addStretch();

    // clicked comes from the user's press and not from setChecked, so a sync cannot write back.
    // The sync after the write puts the switch on the stored value even if the preference sent no
    // change signal.
    connect(hidesKestrane_, &QAbstractButton::clicked, this, [this](bool on) {
        preferences_.setHidesKestrane(on);
        syncSwitches();
    });
    connect(hidesSystemLauncher_, &QAbstractButton::clicked, this, [this](bool on) {
        preferences_.setHidesSystemLauncher(on);
        syncSwitches();
    });
    // The model opens its panel on the settings window; nothing here is touched after it.
    connect(addFolder_, &QAbstractButton::clicked, &model_, [model = &model_] { model->addSource(); });

    connect(&preferences_, &Preferences::hidesKestraneChanged, this, &AppsPane::syncSwitches);
    connect(&preferences_, &Preferences::hidesSystemLauncherChanged, this, &AppsPane::syncSwitches);
    connect(&preferences_, &Preferences::extraSourcesChanged, this, &AppsPane::syncFolders);
    connect(&model_, &SettingsModel::hiddenAppsChanged, this, &AppsPane::syncHiddenApps);
    connect(&model_, &SettingsModel::systemLauncherInstalledChanged, this, &AppsPane::syncSwitches);
    // The first fill has to wait until here, since the sync methods use widget pointers that have
    // no value until they are created above.
    syncSwitches();
    syncHiddenApps();
    syncFolders();
}

void AppsPane::syncSwitches() {
    // The blockers last to the end of the method and keep setChecked from announcing a toggle that
    // the user did not make.
    const QSignalBlocker kestrane(hidesKestrane_);
    hidesKestrane_->setChecked(preferences_.hidesKestrane());
    const QSignalBlocker system(hidesSystemLauncher_);
    hidesSystemLauncher_->setChecked(preferences_.hidesSystemLauncher());
    // It changes nothing where there is no such app to leave out.
    const bool installed = model_.systemLauncherInstalled();
    // The row and the footer follow the same flag, so the note speaks of two launchers only while
    // both switches can be seen. The hidden switch still carries its stored value.
    setRowVisible(launchers_, hidesSystemLauncher_, installed);
    launchers_.footer->setText(launchersNote(installed));
}

QString AppsPane::launchersNote(bool systemLauncher) {
    if (systemLauncher) {
        return tr(
            "Opening either from Kestrane only brings up a launcher again. Hidden, they are left out of the grid "
            "and of search.");
    }
    //: Settings: the note under "Hide Kestrane" when it is the only launcher to hide.
    return tr(
        "Opening Kestrane from its own launcher only brings the launcher up again. Hidden, it is left out of the "
        "grid and of search.");
}

void AppsPane::syncHiddenApps() {
    clear(hiddenList_);
    auto* layout = static_cast<QVBoxLayout*>(hiddenList_->layout());
    const auto& apps = model_.hiddenApps();
    // The placeholder is the only row when nothing is hidden; the next sync clears it like any
    // other.
    if (apps.empty()) {
        auto* none = new QLabel(tr("No hidden apps."), hiddenList_);
        makeSecondary(none);
        layout->addWidget(none);
        return;
    }
    for (const auto& record : apps) {
        auto* icon = new QLabel(hiddenList_);
        const double scale = devicePixelRatioF();
        // The picture is asked for in device pixels: at a scale of 1.5, 24 becomes 36. Setting the
        // same ratio on the pixmap below makes those 36 pixels cover 24 logical ones, sharp and at
        // the right size.
        if (const auto image = Workspace::iconForFile(record.identity.path, static_cast<int>(rowIconSide * scale))
                                   .bestImage(static_cast<int>(rowIconSide * scale))) {
            QPixmap pixmap = QPixmap::fromImage(
                image->scaled(QSize(rowIconSide, rowIconSide) * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            pixmap.setDevicePixelRatio(scale);
            icon->setPixmap(pixmap);
        }
        // Fixed even when no picture was found, so that the names stay aligned.
        icon->setFixedSize(rowIconSide, rowIconSide);
        auto* name = new QLabel(QString::fromStdString(record.displayName), hiddenList_);
        name->setTextFormat(Qt::PlainText);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* showAgain = button(tr("Show Again"), hiddenList_);
        // The buttons all read the same, so the app's name tells them apart for a screen reader.
        showAgain->setAccessibleDescription(name->text());
        // The record is captured by value because unhiding can rebuild this list. With the model
        // as context, the call does not depend on the pane.
        connect(showAgain, &QAbstractButton::clicked, &model_, [model = &model_, record] { model->unhide(record); });
        layout->addWidget(row({icon, name, showAgain}, hiddenList_));
    }
}

void AppsPane::syncFolders() {
    const QString home = AppsPane::home();
    clear(builtInList_);
    auto* builtIn = static_cast<QVBoxLayout*>(builtInList_->layout());
    const auto homeFolder = StandardFolders::home();
    // The error_code overload does not throw: a folder that is missing or cannot be examined
    // counts as absent.
    const auto isFolder = [](const fs::path& path) {
        std::error_code error;
        return fs::is_directory(path, error);
    };
    // Checked on disk at each sync, but only a change to the extra folders triggers one after
    // construction.
    for (const auto& folder : builtInFolders(homeFolder.value_or(fs::path()), isFolder)) {
        auto* label = pathLabel(TextFormat::abbreviatingHome(display(folder.string()), home), builtInList_);
        makeSecondary(label);
        builtIn->addWidget(row({symbol("lock", 14, builtInList_), label}, builtInList_));
    }
    clear(extraList_);
    auto* extra = static_cast<QVBoxLayout*>(extraList_->layout());
    for (const auto& path : preferences_.extraSources()) {
        auto* label = pathLabel(TextFormat::abbreviatingHome(display(path), home), extraList_);
        auto* remove = button(tr("Remove"), extraList_);
        remove->setAccessibleDescription(label->text());
        // The entry exactly as stored, not as shown.
        connect(remove, &QAbstractButton::clicked, &model_, [model = &model_, path] { model->removeSource(path); });
        extra->addWidget(
            row({symbol("folder", 14, extraList_, palette().color(QPalette::WindowText)), label, remove}, extraList_));
    }
    // An empty list is hidden as a whole, so it takes no room between the built-in folders and the
    // add button.
    extraList_->setVisible(!preferences_.extraSources().empty());
}

}  // namespace kestrane
