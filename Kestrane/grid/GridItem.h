#pragma once

#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/layout/ItemID.h"
#include "foundation/Uuid.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace kestrane {

// What one cell of a grid shows. Equal when all three fields are. Kept apart from `GridView` so
// that the controllers and menus that only build or name items need not see the widget.
struct GridItem {
    struct Folder {
        Uuid id;
        std::vector<AppRecord> apps;  // in the folder's order; the first nine are its preview
        friend bool operator==(const Folder&, const Folder&) = default;
    };
    using Content = std::variant<AppRecord, Folder>;

    Content content;
    QString title;
    bool canUninstall = false;

    static GridItem app(AppRecord record, QString title, bool canUninstall = false);
    static GridItem folder(Uuid id, std::vector<AppRecord> apps, QString title);

    bool isFolder() const { return content.index() == 1; }
    const AppRecord* appRecord() const { return std::get_if<AppRecord>(&content); }
    const Folder* folderContent() const { return std::get_if<Folder>(&content); }
    // The app's identity, or the folder's UUID: keys the cells, the marks, the renaming and
    // every callback that names items.
    ItemID id() const;

    friend bool operator==(const GridItem&, const GridItem&) = default;
};
using GridPage = std::vector<GridItem>;
using GridPageList = std::vector<GridPage>;

// Where a drag began: the main grid, or the grid of the folder with that UUID.
struct GridDragSource {
    std::optional<Uuid> folder;

    static GridDragSource grid() { return {}; }
    static GridDragSource fromFolder(Uuid id) { return {id}; }
    bool isGrid() const { return !folder; }
    friend bool operator==(const GridDragSource&, const GridDragSource&) = default;
};

}  // namespace kestrane
