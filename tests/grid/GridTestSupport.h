#pragma once

#include "Kestrane/grid/GridView.h"
#include "KestraneCore/icons/IconStore.h"
#include "animation/Animator.h"
#include "animation/MediaClock.h"
#include "support/Application.h"
#include "support/ManualExecutor.h"
#include "support/ManualMainQueue.h"
#include "support/TemporaryDirectory.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kestrane::test {

// The widgets' application, on the offscreen platform with two screens side by side, the
// second of twice the density (for a window that moves between them).
inline void ensureApplication() {
    test::ensureApplicationOnScreens<QApplication>("grid_tests", R"({"screens": [
        {"name": "one", "x": 0, "y": 0, "width": 2560, "height": 1600, "logicalDpi": 96, "logicalBaseDpi": 96},
        {"name": "two", "x": 2560, "y": 0, "width": 1440, "height": 900, "logicalDpi": 192, "logicalBaseDpi": 96}
    ]})");
}

// Keeps the jobs posted to it until the test runs them, newest first: answers then come back
// in the reverse order of their requests, as late answers do.
class StackExecutor final : public Executor {
public:
    void post(Job job) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    std::shared_ptr<Cancellable> postAfter(Duration, Job job) override {
        post(std::move(job));
        return std::make_shared<Cancellable>();
    }
    int runNewestFirst() {
        int ran = 0;
        for (;;) {
            Job job;
            {
                std::lock_guard lock(mutex_);
                if (jobs_.empty()) return ran;
                job = std::move(jobs_.back());
                jobs_.pop_back();
            }
            job();
            ++ran;
        }
    }
    std::size_t waiting() const {
        std::lock_guard lock(mutex_);
        return jobs_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Job> jobs_;
};

// A colour per app path, so a test can tell which icon a cell shows.
inline QColor iconColour(const std::string& path) {
    const auto hash = std::hash<std::string>{}(path);
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (hash & 0xFFFFFFu)));
}

inline AppRecord appRecord(const std::string& name, int modified = 1000, bool available = true) {
    AppRecord record;
    record.identity = AppIdentity("org.example." + name, "/Applications/" + name + ".app");
    record.displayName = name;
    record.fileName = name + ".app";
    record.isAvailable = available;
    record.modificationDate = Date(std::chrono::seconds(modified));
    return record;
}

inline GridView::Item appItem(const std::string& name, bool canUninstall = false) {
    return GridView::Item::app(appRecord(name), QString::fromStdString(name), canUninstall);
}

inline GridView::Item folderItem(const std::string& name, int apps, Uuid id = Uuid::random()) {
    std::vector<AppRecord> records;
    for (int i = 0; i < apps; ++i) records.push_back(appRecord(name + "-" + std::to_string(i)));
    return GridView::Item::folder(id, std::move(records), QString::fromStdString(name));
}

// 1440 × 900 points, 7 × 5, no Dock.
inline GridMetrics standardMetrics(double width = 1440, double height = 900, int columns = 7, int rows = 5) {
    GridMetrics::Input input;
    input.size = {width, height};
    input.safeAreaTop = 25;
    input.columns = columns;
    input.rows = rows;
    return GridMetrics(input);
}

// A grid with every source of work run by hand: the icon store's executors, the title
// renderer and the main queue; media time moves only by hand.
class GridFixture : public ::testing::Test {
protected:
    GridFixture() {
        ensureApplication();
        clock.advance(std::chrono::seconds(100));
    }
    ~GridFixture() override {
        grid.reset();
        Animator::update();
    }

    IconRenderer::IconOfFile iconOfFile() {
        return [this](const std::filesystem::path& file, int side) -> std::optional<QImage> {
            ++iconCalls;
            if (giveNoIcons) return std::nullopt;
            QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
            image.fill(iconColour(file.string()));
            return image;
        };
    }

    std::unique_ptr<GridView> makeGrid(const GridMetrics& metrics = standardMetrics()) {
        auto view = std::make_unique<GridView>(services, metrics);
        view->setIconVariant("-Light");
        return view;
    }

    // Runs every job of every queue until none is left.
    void deliver() {
        for (int ran = 1; ran > 0;) {
            ran = storeExecutor.runUntilIdle() + renderers.runUntilIdle() + titles.runUntilIdle() + main.drain();
        }
    }

    // Runs the icon store and the main queue, leaving titles waiting.
    void deliverIcons() {
        for (int ran = 1; ran > 0;) ran = storeExecutor.runUntilIdle() + renderers.runUntilIdle() + main.drain();
    }

    ManualClock clock;
    ScopedMediaClock scopedClock{clock};
    TemporaryDirectory temporary;
    ManualMainQueue main;
    std::shared_ptr<ManualExecutor> storeExecutor_ = std::make_shared<ManualExecutor>(clock);
    std::shared_ptr<ManualExecutor> renderers_ = std::make_shared<ManualExecutor>(clock);
    ManualExecutor& storeExecutor = *storeExecutor_;
    ManualExecutor& renderers = *renderers_;
    ManualExecutor titles{clock};
    int iconCalls = 0;
    bool giveNoIcons = false;
    IconStore store{temporary / "Icons", 500, iconOfFile(), storeExecutor_, renderers_, main};
    GridView::Services services{store, main, titles};
    std::unique_ptr<GridView> grid;
};

// The runs of inked pixels along one row between two columns: an ellipsis at the end of a title
// shows as three short runs.
inline std::vector<std::pair<int, int>> inkRuns(const QImage& image, int row, int from, int to, int alphaAbove = 128) {
    std::vector<std::pair<int, int>> runs;
    int start = -1;
    for (int x = from; x <= to; ++x) {
        const bool ink = x < to && image.pixelColor(x, row).alpha() > alphaAbove;
        if (ink && start < 0) start = x;
        if (!ink && start >= 0) {
            runs.emplace_back(start, x - start);
            start = -1;
        }
    }
    return runs;
}

// The columns that hold text ink (bright, nearly opaque pixels), first and last; (-1, -1) when none.
inline std::pair<int, int> inkColumns(const QImage& image) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 200 && c.lightness() > 200) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Whether one of the image's rows shows an ellipsis (three short runs of ink) within a band of
// columns.
inline bool showsEllipsis(const QImage& image, int from, int to, bool atStart = false) {
    for (int row = image.height() / 3; row < image.height(); ++row) {
        const auto runs = inkRuns(image, row, from, to, 160);
        if (runs.size() < 3) continue;
        // Three dots of the same small width, evenly spaced, at the end (or start) of the ink.
        const auto n = runs.size();
        const auto& a = atStart ? runs[0] : runs[n - 3];
        const auto& b = atStart ? runs[1] : runs[n - 2];
        const auto& c = atStart ? runs[2] : runs[n - 1];
        const int gap1 = b.first - a.first;
        const int gap2 = c.first - b.first;
        // Dots are as tall as they are wide: nothing inked above or below them in their columns.
        auto isDot = [&](const std::pair<int, int>& run) {
            if (run.second > 6) return false;
            int top = row;
            int bottom = row;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = run.first; x < run.first + run.second; ++x) {
                    if (image.pixelColor(x, y).alpha() > 160) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            return bottom - top + 1 <= run.second + 2;
        };
        if (isDot(a) && isDot(b) && isDot(c) && std::abs(gap1 - gap2) <= 1 && gap1 >= 3) return true;
    }
    return false;
}

// The colour at a point of an image given in points.
inline QColor pixelAt(const QImage& image, QPointF point, double scale) {
    return image.pixelColor(static_cast<int>(point.x() * scale), static_cast<int>(point.y() * scale));
}

}  // namespace kestrane::test
