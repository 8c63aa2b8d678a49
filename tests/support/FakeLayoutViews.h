/*
 * The fakes keep most of what they are told in public fields that a test can read or set
 * beforehand, and write other calls as lines of text into a single list owned by FakeHost. The
 * main grid, the folders and the folders' grids hold references to that list, so their lines stand
 * in the order of the calls. The slots given to connect() stay public too, which lets a test play
 * the user by calling them. The host has to outlive its folders, because even a folder's
 * destructor writes to the list.
 */
#pragma once

// The launcher's views as the layout controller sees them, for its tests and benchmark: grids,
// folder overlays and a host that note what they are asked in one list of events.

#include "Kestrane/layout/LayoutController.h"
#include "core/LayoutNotation.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kestrane::test {

// The area is fixed at 1440 by 900, so the results depend on columns and rows alone.
inline GridMetrics metricsFor(int columns, int rows) {
    GridMetrics::Input input;
    input.size = {1440, 900};
    input.columns = columns;
    input.rows = rows;
    return GridMetrics(input);
}

// QString's default form has six significant digits and no trailing zeros, so 2.0 reads "2" and
// 0.25 reads "0.25" in the event lines that tests compare.
inline std::string number(double value) { return QString::number(value).toStdString(); }

class FakeGrid final : public LayoutController::Grid {
public:
    FakeGrid(std::vector<std::string>& events, std::string name) : events_(events), name_(std::move(name)) {}

    Slots callbacks;
    GridMetrics gridMetrics = metricsFor(4, 3);  // 12 items a page, 12 apps a folder page
    GridView::Pages pages;
    int pageUpdates = 0;
    bool keepsSamePages = false;  // as the real grid: nothing when given what it has
    std::optional<QString> title;
    bool allowsRearranging = true;
    bool editing = false;
    bool titles = true;
    bool dragging = false;
    std::unordered_set<ItemID> marks;
    // Set from the start, so that clearing it leaves a visible change.
    std::optional<GridPosition> selection = GridPosition{0, 1};
    std::unordered_map<ItemID, QPointF> cells;  // where the shown cells lie in the grid
    std::function<void(QPointF, bool)> forwarding;

    // Only slots that hold a function replace the earlier ones, so several calls that each fill a
    // part add up, and an empty slot cannot clear one. FakeFolder, in contrast, replaces the whole
    // set.
    void connect(Slots given) override {
        const auto take = [](auto& slot, auto& value) {
            if (value) slot = std::move(value);
        };
        take(callbacks.onActivate, given.onActivate);
        take(callbacks.onOpenFolder, given.onOpenFolder);
        take(callbacks.onBeginEditing, given.onBeginEditing);
        take(callbacks.onMove, given.onMove);
        take(callbacks.onDrop, given.onDrop);
        take(callbacks.onDragOut, given.onDragOut);
        take(callbacks.onTitleClick, given.onTitleClick);
        take(callbacks.contextMenu, given.contextMenu);
        take(callbacks.onUninstall, given.onUninstall);
    }
    const GridMetrics& metrics() const override { return gridMetrics; }
    // The counter tells of updates taken: with `keepsSamePages` on, equal pages leave it alone;
    // with it off, they count again.
    void setPages(const GridView::Pages& given) override {
        if (keepsSamePages && given == pages) return;
        pages = given;
        ++pageUpdates;
    }
    void setTitle(const std::optional<QString>& given) override { title = given; }
    void setAllowsRearranging(bool allows) override { allowsRearranging = allows; }
    bool isEditing() const override { return editing; }
    void setEditing(bool on) override { editing = on; }
    bool showsTitles() const override { return titles; }
    void setShowsTitles(bool shows) override { titles = shows; }
    const std::unordered_set<ItemID>& marked() const override { return marks; }
    void setMarked(std::unordered_set<ItemID> given) override { marks = std::move(given); }
    void setSelection(const std::optional<GridPosition>& given) override { selection = given; }
    bool isDragging() const override { return dragging; }
    void setBlurred(bool on, double duration) override {
        events_.push_back(name_ + (on ? " blurred " : " unblurred ") + number(duration));
    }
    // `inCell` is relative to the cell's corner: with the cell at 100,50, a rectangle at 10,5
    // comes back at 110,55. An item not entered in `cells` counts as not shown and has no
    // rectangle.
    std::optional<QRectF> rectInView(const ItemID& item, const QRectF& inCell) const override {
        const auto found = cells.find(item);
        if (found == cells.end()) return std::nullopt;
        return inCell.translated(found->second);
    }
    // Only the folder "Games" is known by name; another ID is written as "?". The size goes
    // unrecorded.
    void beginExternalDrag(const GridView::Item& item, const std::vector<GridView::Item>& carrying, const Uuid& folder,
                           QPointF screen, QSizeF) override {
        events_.push_back(name_ + " takes the drag of " + item.title.toStdString() + " (" +
                          std::to_string(carrying.size()) + " carried) from " +
                          (folder == uuidFor("Games") ? "Games" : "?") + " at " + number(screen.x()) + "," +
                          number(screen.y()));
    }
    void continueDrag(QPointF point) override {
        events_.push_back(name_ + " drag to " + number(point.x()) + "," + number(point.y()));
    }
    void endDrag(QPointF point) override {
        events_.push_back(name_ + " drag ends at " + number(point.x()) + "," + number(point.y()));
    }
    // Stored as given, so an empty function ends the forwarding.
    void setDragForwarding(std::function<void(QPointF, bool)> given) override { forwarding = std::move(given); }

private:
    std::vector<std::string>& events_;
    std::string name_;
};

// Gives "10,20 64x64" for a rectangle and "none" for a missing one, so a call without a rectangle
// still leaves a full line.
inline std::string frame(const std::optional<QRectF>& rect) {
    if (!rect) return "none";
    return number(rect->x()) + "," + number(rect->y()) + " " + number(rect->width()) + "x" + number(rect->height());
}

// Its grid is named "folder" whatever the folder is called, so grid lines begin with that word and
// only the overlay's last line carries the name.
class FakeFolder final : public LayoutController::Folder {
public:
    FakeFolder(std::vector<std::string>& events, std::string name)
        : events_(events), name_(std::move(name)), grid_(events, "folder") {}
    // Written when the last shared owner lets go, which is a separate event from remove() and may
    // come later.
    ~FakeFolder() override { events_.push_back("overlay " + name_ + " gone"); }

    Slots callbacks;
    double speed = 1;
    bool renaming = false;

    void connect(Slots given) override { callbacks = std::move(given); }
    FakeGrid& grid() override { return grid_; }
    void setSpeed(double given) override { speed = given; }
    void present(const std::optional<QRectF>& from) override { events_.push_back("present from " + frame(from)); }
    void dismiss(bool animated, const std::optional<QRectF>& to) override {
        events_.push_back(std::string(animated ? "dismiss animated" : "dismiss") + " to " + frame(to));
    }
    void hideForDragOut(const std::optional<QRectF>& to) override {
        events_.push_back("hide for drag out to " + frame(to));
    }
    void remove() override { events_.push_back("overlay removed"); }
    // Nothing here turns `renaming` off again; a test does that itself to end the renaming.
    void beginRenaming() override {
        renaming = true;
        events_.push_back("begin renaming");
    }
    bool isRenaming() const override { return renaming; }

private:
    std::vector<std::string>& events_;
    std::string name_;
    FakeGrid grid_;
};

class FakeHost final : public LayoutController::Host {
public:
    // Declared before `main`, which refers to it, so it is built first and destroyed last.
    std::vector<std::string> events;
    FakeGrid main{events, "main"};
    bool contentView = true;
    bool window = true;
    // Differs from the 1 that a FakeFolder starts with, so it shows whether the speed was passed
    // on.
    double speed = 2;
    // Weak, so that the host keeps no overlay alive and its destruction is noted as soon as its
    // other owners drop it.
    std::vector<std::weak_ptr<FakeFolder>> made;
    std::vector<std::pair<QString, QString>> alerts;
    int keyboardHomes = 0;

    FakeGrid& grid() override { return main; }
    bool hasContentView() const override { return contentView; }
    double animationSpeed() const override { return speed; }
    // The line is written before the overlay exists, so it precedes any that the overlay writes.
    // The ID is ignored.
    std::shared_ptr<LayoutController::Folder> makeFolder(const Uuid&, const QString& name, int appCount) override {
        events.push_back("make overlay " + name.toStdString() + " of " + std::to_string(appCount));
        auto folder = std::make_shared<FakeFolder>(events, name.toStdString());
        made.push_back(folder);
        return folder;
    }
    // The shift tells content coordinates from grid coordinates: x 10 becomes 1010.
    QRectF mainGridRectInContent(const QRectF& rect) const override { return rect.translated(1000, 0); }
    // The grid's corner is taken to lie at 100,100 on the screen, so the screen point 150,130 is
    // 50,30 in the grid. With `window` off there is no point to give.
    std::optional<QPointF> mainGridPoint(QPointF screen) const override {
        if (!window) return std::nullopt;
        return screen - QPointF(100, 100);
    }
    void liftDragHost() override { events.push_back("drag host lifted"); }
    void restoreDragHost() override { events.push_back("drag host restored"); }
    void presentAlert(const QString& title, const QString& text) override { alerts.emplace_back(title, text); }
    void focusKeyInput() override { ++keyboardHomes; }

    // Looks at the newest overlay alone: null when none was made or when that one is gone, even if
    // an older one still lives.
    std::shared_ptr<FakeFolder> folder() const { return made.empty() ? nullptr : made.back().lock(); }
};

}  // namespace kestrane::test
