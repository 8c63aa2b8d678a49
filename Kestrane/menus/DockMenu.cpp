/*
 * Turns the placed apps into the actions of a dock's quick list. `items` fetches the apps from the
 * sources and has `section` filter, order and title them, then builds a separator followed by an
 * action per app. `section` is static and works only on its arguments, while `icon` fills a map
 * that lasts as long as the object.
 */
#include "Kestrane/menus/DockMenu.h"

#include "Kestrane/menus/ActionItem.h"
#include "KestraneCore/text/LocalizedComparator.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QPixmap>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t recentCount = 10;

}  // namespace

DockMenu::DockMenu(Sources sources) : sources_(std::move(sources)) {}

std::optional<DockMenu::Section> DockMenu::section(
    DockMenuApps which, std::vector<LayoutController::PlacedApp> apps,
    const std::function<std::optional<Date>(const AppIdentity&)>& lastUsed) {
    if (which == DockMenuApps::none) return std::nullopt;
    Section section;
    if (which == DockMenuApps::recent) {
        //: Section of the menu of Kestrane's entry in a dock or task manager: the apps opened last.
        section.header = QCoreApplication::translate("DockMenu", "Recently Opened");
        // Apps without a date drop out here; with `lastUsed` unset that is every app, and the
        // result is no section.
        std::vector<std::pair<Date, LayoutController::PlacedApp>> dated;
        for (auto& app : apps) {
            if (const auto date = lastUsed ? lastUsed(app.record.identity) : std::nullopt) {
                dated.emplace_back(*date, std::move(app));
            }
        }
        // Stable, so apps with equal dates keep the order they came in. The sort must precede the
        // cut: of 12 dated apps, the two oldest go.
        std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        if (dated.size() > recentCount) dated.resize(recentCount);
        for (auto& entry : dated) section.apps.push_back(std::move(entry.second));
    } else {
        //: Section of the menu of Kestrane's entry in a dock or task manager: every app.
        section.header = QCoreApplication::translate("DockMenu", "Apps");
        const LocalizedComparator comparator;
        std::stable_sort(apps.begin(), apps.end(), [&comparator](const auto& a, const auto& b) {
            return comparator.less(a.name.toStdString(), b.name.toStdString());
        });
        section.apps = std::move(apps);
    }
    if (section.apps.empty()) return std::nullopt;
    return section;
}

std::vector<QAction*> DockMenu::items(DockMenuApps which, QObject* owner) {
    if (which == DockMenuApps::none) return {};
    const auto shown =
        section(which, sources_.placedApps ? sources_.placedApps() : std::vector<LayoutController::PlacedApp>{},
                sources_.lastUsed);
    if (!shown) return {};
    std::vector<QAction*> items;
    auto* header = new QAction(shown->header, owner);
    header->setSeparator(true);
    items.push_back(header);
    for (const auto& app : shown->apps) {
        // The handler holds its own copies of the function and the record, since `shown` is gone
        // by the time an item is chosen.
        auto* item = new ActionItem(
            app.name, true,
            [launch = sources_.launch, record = app.record] {
                if (launch) launch(record);
            },
            owner);
        item->setIcon(icon(app.record.identity.path));
        items.push_back(item);
    }
    return items;
}

QIcon DockMenu::icon(const std::string& path) {
    auto found = icons_.find(path);
    if (found == icons_.end()) {
        std::error_code error;
        // With `error` passed, a path that can't be resolved doesn't throw; the picture is then
        // asked for by the path as given.
        const fs::path resolved = fs::canonical(path, error);
        QIcon made;
        for (const int side : {16, 32}) {
            if (auto image = Workspace::iconImage(error ? fs::path(path) : resolved, side)) {
                made.addPixmap(QPixmap::fromImage(*image));
            }
        }
        // Stored under the unresolved path, even when neither size gave a picture, so later menus
        // don't ask again.
        found = icons_.emplace(path, made).first;
    }
    return found->second;
}

}  // namespace kestrane
