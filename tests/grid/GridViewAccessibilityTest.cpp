#include "GridTestSupport.h"
#include "Kestrane/grid/GridView_p.h"

#include "Kestrane/grid/GridItemAccessibility.h"
#include "Kestrane/grid/GridViewAccessibility.h"
#include "support/GridViewHost.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QProcess>

using namespace kestrane;
using namespace kestrane::test;
using namespace std::chrono_literals;

namespace {

class GridViewAccessibilityTest : public GridFixture {
protected:
    ~GridViewAccessibilityTest() override {
        grid.reset();
        host.reset();
    }

    void makeGridOf(const GridView::Pages& pages) {
        grid = makeGrid();
        GridViewTestAccess(*grid).setScheduler(timers);
        grid->setPages(pages);
    }

    QAccessibleInterface* gridInterface() const { return QAccessible::queryAccessibleInterface(grid.get()); }

    std::vector<QString> childNames() const {
        std::vector<QString> names;
        auto* face = gridInterface();
        for (int i = 0; i < face->childCount(); ++i) names.push_back(face->child(i)->text(QAccessible::Name));
        return names;
    }

    static GridView::Pages pagesOf(int count, int perPage) {
        GridView::Pages pages;
        for (int p = 0; p < count; ++p) {
            GridView::Page page;
            for (int i = 0; i < perPage; ++i)
                page.push_back(appItem("App" + std::to_string(p) + "-" + std::to_string(i)));
            pages.push_back(std::move(page));
        }
        return pages;
    }

    ManualExecutor timers{clock};
    std::unique_ptr<GridViewHost> host;
};

}  // namespace

TEST_F(GridViewAccessibilityTest, TheGridIsAGroupNamedForWhatItShowsAndSaysWhichPage) {
    makeGridOf(pagesOf(1, 10));
    auto* face = gridInterface();
    ASSERT_TRUE(dynamic_cast<GridViewAccessibility*>(face));
    EXPECT_EQ(face->role(), QAccessible::Grouping);
    EXPECT_EQ(face->text(QAccessible::Name), "Apps");
    EXPECT_EQ(face->text(QAccessible::Value), "");  // one page: no value

    grid->setPages(pagesOf(3, 35));
    grid->settle(1, 0, false);
    EXPECT_EQ(face->text(QAccessible::Value), "Page 2 of 3");

    grid->showResults(pagesOf(1, 40)[0]);
    EXPECT_EQ(face->text(QAccessible::Name), "Search results");
    EXPECT_EQ(face->text(QAccessible::Value), "Page 1 of 2");
    grid->showResults(std::vector<GridView::Item>{});
    EXPECT_EQ(face->childCount(), 0);
    EXPECT_EQ(face->text(QAccessible::Value), "");
    grid->showResults(std::nullopt);

    // A folder's grid, with its title and no search field, is named for the folder.
    grid->setShowsSearchField(false);
    grid->setTitle(QString("Games"));
    EXPECT_EQ(face->text(QAccessible::Name), "Games");
}

TEST_F(GridViewAccessibilityTest, NoPageIsCountedBeyondTheShownPages) {
    // Stacked pages of 35 and 1, scrolled to the second; marks on both, the drag from the
    // second leaves one page of 34.
    GridView::Pages pages = pagesOf(1, 35);
    pages.push_back({appItem("Last")});
    makeGridOf(pages);
    grid->setScrollsVertically(true);
    grid->scrollVertically(grid->physics().maxOffset(), false);
    ASSERT_EQ(grid->currentPage(), 1);
    grid->onMove = [](const std::vector<ItemID>&, const LayoutPosition&, const GridView::DragSource&) {};
    grid->setMarked({pages[0][0].id(), pages[1][0].id()});
    const auto cell = GridViewTestAccess(*grid).iconLayer(pages[1][0].id());
    GridViewTestAccess(*grid).beginDrag(pages[1][0], cell, QPointF(300, 300), QPointF(300, 300));
    ASSERT_TRUE(grid->drag());
    ASSERT_EQ(grid->drag()->lifted.size(), 1u);
    auto* face = gridInterface();
    EXPECT_EQ(face->text(QAccessible::Value), "");
    EXPECT_EQ(face->childCount(), 0);
    GridViewTestAccess(*grid).cancelSession();
}

TEST_F(GridViewAccessibilityTest, OneButtonPerItemOfTheShownPageKeptUntilThePageChanges) {
    auto pages = pagesOf(2, 35);
    pages[0][2] = folderItem("Box", 3);
    makeGridOf(pages);
    auto* face = gridInterface();
    ASSERT_EQ(face->childCount(), 35);
    auto* first = face->child(0);
    EXPECT_EQ(first->role(), QAccessible::Button);
    EXPECT_EQ(first->text(QAccessible::Name), "App0-0");
    EXPECT_EQ(first->text(QAccessible::Description), "app");
    EXPECT_EQ(face->child(2)->text(QAccessible::Description), "folder");
    EXPECT_EQ(first->parent(), face);
    EXPECT_EQ(face->indexOfChild(face->child(7)), 7);
    ASSERT_TRUE(first->actionInterface());
    EXPECT_EQ(first->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Asked again without a change: the same objects.
    EXPECT_EQ(face->child(0), first);
    const auto oldIDs = GridViewTestAccess(*grid).accessibilityCache()->elements;

    // A renamed item makes new elements, and the old ones leave Qt's registry.
    pages[0][5].title = "Renamed";
    grid->setPages(pages);
    EXPECT_EQ(childNames()[5], "Renamed");
    EXPECT_NE(GridViewTestAccess(*grid).accessibilityCache()->elements, oldIDs);
    for (const auto id : oldIDs) EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);

    // Another page: its items.
    grid->settle(1, 0, false);
    EXPECT_EQ(childNames().front(), "App1-0");
    EXPECT_EQ(GridViewTestAccess(*grid).accessibilityCache()->page, 1);

    // During a drag the carried item is not among them.
    grid->settle(0, 0, false);
    grid->onMove = [](const std::vector<ItemID>&, const LayoutPosition&, const GridView::DragSource&) {};
    GridViewTestAccess(*grid).beginDrag(pages[0][0], GridViewTestAccess(*grid).iconLayer(pages[0][0].id()),
                                        QPointF(300, 300), QPointF(300, 300));
    EXPECT_EQ(childNames().front(), "App0-1");
    GridViewTestAccess(*grid).cancelSession();
    EXPECT_EQ(childNames().front(), "App0-0");
}

TEST_F(GridViewAccessibilityTest, PressingLooksTheItemUpByIdentityAndSaysWhetherAnythingRan) {
    auto pages = pagesOf(1, 10);
    const auto folder = folderItem("Box", 3);
    pages[0][2] = folder;
    makeGridOf(pages);
    std::vector<std::string> fired;
    auto* face = gridInterface();
    auto* app = dynamic_cast<GridItemAccessibility*>(face->child(1));
    auto* box = dynamic_cast<GridItemAccessibility*>(face->child(2));
    ASSERT_TRUE(app && box);

    // Unset callbacks: nothing runs, and the press says so.
    EXPECT_FALSE(app->press());
    EXPECT_FALSE(box->press());
    grid->onActivate = [&](const AppRecord& r) { fired.push_back(r.displayName + (r.isAvailable ? "" : " (away)")); };
    grid->onOpenFolder = [&](const Uuid& id) { fired.push_back(id == folder.folderContent()->id ? "Box" : "?"); };
    EXPECT_TRUE(app->press());
    EXPECT_EQ(fired.back(), "App0-1");

    // The record the grid shows now, not the one the element was made with.
    auto changed = pages;
    std::get<AppRecord>(changed[0][1].content).isAvailable = false;
    grid->setPages(changed);
    EXPECT_TRUE(app->press());
    EXPECT_EQ(fired.back(), "App0-1 (away)");

    // Editing: an app does nothing, a folder still opens.
    grid->setEditing(true);
    EXPECT_FALSE(app->press());
    EXPECT_TRUE(box->press());
    EXPECT_EQ(fired, (std::vector<std::string>{"App0-1", "App0-1 (away)", "Box"}));

    // An item no longer shown: nothing.
    grid->setEditing(false);
    changed[0].erase(changed[0].begin() + 1);
    grid->setPages(changed);
    face->childCount();  // the page changed: the old element leaves the registry
    auto* fresh = dynamic_cast<GridItemAccessibility*>(face->child(1));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->text(QAccessible::Name), "Box");
    GridItemAccessibility orphan(pages[0][1].id(), false, "App0-1", grid.get());
    EXPECT_FALSE(orphan.press());
    EXPECT_EQ(fired.size(), 3u);
    // The action runs the same press.
    fresh->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(fired.back(), "Box");
}

TEST_F(GridViewAccessibilityTest, FramesLieOnTheScreenAndFollowTheScroll) {
    makeGridOf(pagesOf(2, 35));
    auto* view = grid.release();
    host = std::make_unique<GridViewHost>(view);
    grid.reset(view);
    host->move(30, 40);
    host->show();
    auto* face = gridInterface();
    const Rect hit = grid->metrics().hitFrame(8);
    const QPointF origin = host->mapToGlobal(QPointF(0, 0));  // the window's frame included
    const QRect expected =
        QRectF(origin + QPointF(hit.minX(), hit.minY()), QSizeF(hit.width(), hit.height())).toAlignedRect();
    EXPECT_EQ(face->child(8)->rect(), expected);

    grid->setScrollsVertically(true);
    grid->scrollVertically(100, false);
    EXPECT_EQ(face->child(8)->rect(), expected.translated(0, -100));
    // Mid-animation: where the content is shown.
    grid->scrollVertically(0, true);
    Animator::update();
    const double shown = GridViewTestAccess(*grid).presentedOffset();
    EXPECT_GT(shown, 1);
    EXPECT_EQ(
        face->child(8)->rect(),
        QRectF(origin + QPointF(hit.minX(), hit.minY() - shown), QSizeF(hit.width(), hit.height())).toAlignedRect());
}

// The whole road a screen reader takes: a grid in a real X window, Qt's bridge on the AT-SPI
// bus of a session bus, and a real AT-SPI client reading and pressing from another process.
TEST_F(GridViewAccessibilityTest, AScreenReaderReadsAndPressesTheGridOverTheAccessibilityBus) {
    const QString out = temporary.path().c_str() + QStringLiteral("/probe.out");
    QProcess check;
    check.start(QStringLiteral("bash"),
                {QStringLiteral(KESTRANE_GRID_ACCESSIBILITY_CHECK), QStringLiteral(KESTRANE_GRID_ACCESSIBILITY_PROBE),
                 QStringLiteral(KESTRANE_GRID_ACCESSIBILITY_READER), out});
    ASSERT_TRUE(check.waitForStarted(10000)) << "bash did not start";
    // A real X server and two buses: bounded waits, not a clock.
    ASSERT_TRUE(check.waitForFinished(120000)) << "the check did not finish in 2 minutes";
    const QString errors = QString::fromLocal8Bit(check.readAllStandardError());
    if (check.exitCode() == 77)
        GTEST_SKIP() << "needs an X server and the AT-SPI bus: " << errors.trimmed().toStdString();
    QFile probeOutput(out);
    const QString probe =
        probeOutput.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(probeOutput.readAll()) : QString();
    const QByteArray json = check.readAllStandardOutput().trimmed().split('\n').last();
    ASSERT_EQ(check.exitCode(), 0) << json.toStdString() << "\n" << errors.toStdString();
    const QJsonObject tree = QJsonDocument::fromJson(json).object();
    // Qt shows a group as a panel.
    EXPECT_EQ(tree["role"].toString(), "panel");
    EXPECT_EQ(tree["name"].toString(), "Apps");
    const QJsonArray children = tree["children"].toArray();
    ASSERT_EQ(children.size(), 4);
    const QStringList names{"Atlas", "Beacon", "Compass", "Tools"};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject child = children[i].toObject();
        EXPECT_EQ(child["name"].toString(), names[i]);
        EXPECT_EQ(child["role"].toString(), "push button");
        EXPECT_EQ(child["description"].toString(), i == 3 ? "folder" : "app");
        EXPECT_EQ(child["actions"].toArray().size(), 1);
        EXPECT_GT(child["size"].toArray()[0].toInt(), 50) << "a frame on the screen";
    }
    EXPECT_EQ(tree["pressed"].toBool(), true);
    EXPECT_TRUE(probe.contains("activated Beacon")) << probe.toStdString();
    // The app turned to its second page: the client sees its items, not stale ones.
    EXPECT_EQ(tree["after"].toArray(), (QJsonArray{"Falcon", "Garnet"}));
}
