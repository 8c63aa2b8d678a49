#pragma once

#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/uninstall/UninstallPlanner.h"
#include "foundation/Executor.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace kestrane {

// One uninstall confirmation: the app and what it left behind, in groups by category, each
// entry with a check mark and, once measured, its size on disk. Paths are kept as the bytes
// they were listed with; titles and shown paths are for reading only. Main thread only.
class UninstallModel final : public QObject {
    Q_OBJECT

public:
    struct Item {
        std::filesystem::path url;
        QString title;
        QString path;  // as shown, the home folder as "~"
        std::optional<std::int64_t> size;
        bool checked = false;
        // Why it cannot go to the Trash: then it is never checked.
        QString refusal;
    };
    struct Group {
        int id = -1;  // -1 for the app, else the category's raw value
        QString title;
        std::vector<Item> items;
        bool expanded = true;
    };

    // `home` is the folder written as "~" in the shown paths (none when empty). Sizes are
    // measured on `worker` (one entry at a time) and come back on the main thread. `programs`
    // (a desktop entry's program) join the app in its group, checked like it: they are the app.
    UninstallModel(const AppRecord& record, const std::vector<UninstallPlanner::Leftover>& leftovers,
                   bool needsAdministrator, const QString& home, std::shared_ptr<Executor> worker,
                   const std::vector<std::filesystem::path>& programs = {}, QObject* parent = nullptr);
    ~UninstallModel() override;

    const QString& appName() const { return appName_; }
    const std::filesystem::path& appURL() const { return appURL_; }
    bool needsAdministrator() const { return needsAdministrator_; }
    const std::vector<Group>& groups() const { return groups_; }

    void setChecked(std::size_t group, std::size_t item, bool checked);
    // The entry of `url` cannot go, for the reason given: it is unchecked and stays so.
    void refuse(const std::filesystem::path& url, const QString& why);
    void setExpanded(std::size_t group, bool expanded);

    // Checked entries in the sheet's order (the app's first when checked).
    std::vector<std::filesystem::path> chosen() const;
    // The sizes of the checked entries measured so far.
    std::int64_t chosenSize() const;

    // Measures every entry, one after another; `done` (optional) runs when the last has its
    // size. Stops with `stopMeasuring` or when the model goes: an entry not reached keeps no
    // size, and a walk under way ends at its next folder.
    void measure(std::function<void()> done = {});
    void stopMeasuring();
    bool isMeasuring() const { return measuring_; }

    static QString title(UninstallPlanner::Category category);

signals:
    // Any change of a check mark, an expanded flag or a size.
    void groupsChanged();

private:
    void measureNext(std::size_t group, std::size_t item, std::function<void()> done);

    QString appName_;
    std::filesystem::path appURL_;
    bool needsAdministrator_ = false;
    std::vector<Group> groups_;
    std::shared_ptr<Executor> worker_;
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    bool measuring_ = false;
};

}  // namespace kestrane
