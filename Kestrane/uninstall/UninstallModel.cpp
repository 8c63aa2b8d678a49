/*
 * Keeps the files offered for an uninstall in groups, the app first and its leftovers by category
 * after it, and emits `groupsChanged` when a tick, a refusal, an expansion or a size changes.
 * Sizes are measured one item at a time: a task on the worker computes one, a queued call stores
 * it on the application's thread, and that call starts the next. A stop flag shared with the
 * worker ends this chain when measuring is stopped or the model is destroyed.
 */
#include "Kestrane/uninstall/UninstallModel.h"

#include "Kestrane/common/TextFormat.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QPointer>

namespace kestrane {

namespace {

// For reading only: names that are not UTF-8 show their readable part.
QString displayText(const std::filesystem::path& path) { return QString::fromUtf8(path.string()); }

// With the slash left on, `filename()` would be empty and equal folders would compare as
// different. "/opt/App//" becomes "/opt/App", while "/" stays as it is.
std::filesystem::path withoutTrailingSlash(const std::filesystem::path& path) {
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

UninstallModel::UninstallModel(const AppRecord& record, const std::vector<UninstallPlanner::Leftover>& leftovers,
                               bool needsAdministrator, const QString& home, std::shared_ptr<Executor> worker,
                               const std::vector<std::filesystem::path>& programs, QObject* parent)
    : QObject(parent),
      appName_(QString::fromStdString(record.displayName)),
      appURL_(withoutTrailingSlash(record.identity.path)),
      needsAdministrator_(needsAdministrator),
      worker_(std::move(worker)) {
    auto shown = [&](const std::filesystem::path& url) { return TextFormat::abbreviatingHome(displayText(url), home); };
    //: Uninstall sheet: group of the app itself.
    Group app{-1, QCoreApplication::translate("UninstallModel", "Application"), {}, true};
    app.items.push_back({appURL_, appName_, shown(appURL_), std::nullopt, true, {}});
    for (const auto& program : programs) {
        const std::filesystem::path url = withoutTrailingSlash(program);
        // The app's own path may be among the programs too; it is skipped so that it is not listed
        // twice.
        if (url != appURL_) app.items.push_back({url, displayText(url.filename()), shown(url), std::nullopt, true, {}});
    }
    groups_.push_back(std::move(app));
    // The order of `allCases` sets the order of the groups, and leftovers keep their given order
    // within one. Categories without leftovers get no group.
    for (const auto category : UninstallPlanner::allCases) {
        Group group{UninstallPlanner::rawValue(category), title(category), {}, true};
        for (const auto& leftover : leftovers) {
            if (leftover.category != category) continue;
            const std::filesystem::path url = withoutTrailingSlash(leftover.url);
            group.items.push_back({url, displayText(url.filename()), shown(url), std::nullopt, false, {}});
        }
        if (!group.items.empty()) groups_.push_back(std::move(group));
    }
}

// A task may still be running on the worker. It holds its own share of the flag, so setting it
// here is enough to stop the task after the model is gone.
UninstallModel::~UninstallModel() { cancelled_->store(true); }

QString UninstallModel::title(UninstallPlanner::Category category) {
    using Category = UninstallPlanner::Category;
    // There is no default case, so a compiler can warn about a category without a title; the
    // return at the end covers values outside the enumeration.
    switch (category) {
    case Category::applicationSupport:
        //: Uninstall sheet group: an app's data files (~/.local/share and the like).
        return QCoreApplication::translate("UninstallModel", "Data");
    case Category::caches:
        //: Uninstall sheet group: an app's cache (~/.cache).
        return QCoreApplication::translate("UninstallModel", "Cached Files");
    case Category::preferences:
        //: Uninstall sheet group: an app's configuration (~/.config).
        return QCoreApplication::translate("UninstallModel", "Configuration Files");
    case Category::containers:
        //: Uninstall sheet group.
        return QCoreApplication::translate("UninstallModel", "Containers");
    case Category::groupContainers:
        //: Uninstall sheet group (Group Containers).
        return QCoreApplication::translate("UninstallModel", "Shared Containers");
    case Category::savedState:
        //: Uninstall sheet group: what an app keeps between runs (~/.local/state).
        return QCoreApplication::translate("UninstallModel", "State");
    case Category::webData:
        //: Uninstall sheet group (HTTPStorages, WebKit, cookies).
        return QCoreApplication::translate("UninstallModel", "Website Data");
    case Category::logs:
        //: Uninstall sheet group.
        return QCoreApplication::translate("UninstallModel", "Logs");
    case Category::loginItems:
        //: Uninstall sheet group (launch agents, as System Settings calls them).
        return QCoreApplication::translate("UninstallModel", "Login and Background Items");
    }
    return {};
}

void UninstallModel::setChecked(std::size_t group, std::size_t item, bool checked) {
    if (group >= groups_.size() || item >= groups_[group].items.size()) return;
    auto& entry = groups_[group].items[item];
    // A refused item can be unticked but not ticked again. Setting the present value emits
    // nothing, which keeps a view that writes back its state from looping.
    if (entry.checked == checked || (checked && !entry.refusal.isEmpty())) return;
    entry.checked = checked;
    emit groupsChanged();
}

void UninstallModel::refuse(const std::filesystem::path& url, const QString& why) {
    for (auto& group : groups_) {
        for (auto& item : group.items) {
            // Stored paths have lost their trailing slashes, so the argument must lose them as
            // well before comparing.
            if (item.url != withoutTrailingSlash(url)) continue;
            item.refusal = why;
            item.checked = false;
            emit groupsChanged();
        }
    }
}

void UninstallModel::setExpanded(std::size_t group, bool expanded) {
    if (group >= groups_.size() || groups_[group].expanded == expanded) return;
    groups_[group].expanded = expanded;
    emit groupsChanged();
}

// Paths come in the order of the groups, the app's first. Ticked items in a collapsed group count
// as well.
std::vector<std::filesystem::path> UninstallModel::chosen() const {
    std::vector<std::filesystem::path> urls;
    for (const auto& group : groups_)
        for (const auto& item : group.items)
            if (item.checked) urls.push_back(item.url);
    return urls;
}

std::int64_t UninstallModel::chosenSize() const {
    std::int64_t total = 0;
    // Items not measured yet add nothing, so the total can grow while measuring runs: sizes 300
    // and 200 and one still unknown give 500.
    for (const auto& group : groups_)
        for (const auto& item : group.items)
            if (item.checked && item.size) total += *item.size;
    return total;
}

void UninstallModel::measure(std::function<void()> done) {
    // A call during a running measurement is ignored, and its `done` is dropped.
    if (measuring_) return;
    measuring_ = true;
    measureNext(0, 0, std::move(done));
}

void UninstallModel::stopMeasuring() {
    // Stopping is final: the flag is not cleared by `measure`, so a later call ends at once
    // without running `done`.
    cancelled_->store(true);
    measuring_ = false;
}

void UninstallModel::measureNext(std::size_t group, std::size_t item, std::function<void()> done) {
    // Steps over the end of a group, and over empty ones: after the last item of a group with two
    // items, (0, 2) becomes (1, 0).
    while (group < groups_.size() && item >= groups_[group].items.size()) {
        ++group;
        item = 0;
    }
    if (group >= groups_.size() || cancelled_->load()) {
        measuring_ = false;
        if (done && !cancelled_->load()) done();
        return;
    }
    // The worker sees only the path and the stop flag: nothing of the model, which may be gone
    // by the time it is done.
    const QPointer<UninstallModel> self(this);
    worker_->post([self, url = groups_[group].items[item].url, cancelled = cancelled_, group, item,
                   done = std::move(done)]() mutable {
        const std::int64_t size = UninstallPlanner::size(url, cancelled.get());
        // A stopped measurement may have counted only part of the folder, so its result is
        // discarded.
        if (cancelled->load()) return;
        // The call is queued to the application object rather than the model, because the model
        // may be deleted meanwhile. `self` is then tested on the application's thread, not on the
        // worker.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, size, group, item, done = std::move(done)]() mutable {
                // Tested again because the model can be deleted or stopped while the call waits in
                // the queue.
                if (!self || self->cancelled_->load()) return;
                // The indexes are still valid, since groups and items are added only in the
                // constructor.
                self->groups_[group].items[item].size = size;
                emit self->groupsChanged();
                self->measureNext(group, item + 1, std::move(done));
            },
            Qt::QueuedConnection);
    });
}

}  // namespace kestrane
