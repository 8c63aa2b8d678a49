#pragma once

#include "Kestrane/uninstall/UninstallModel.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace kestrane {

// The confirmation of an uninstall: the app with the size of what is chosen, the app and its
// leftovers by group with check boxes, icons, paths, sizes and a button that shows each in the
// file manager, the note for an app only an administrator may remove, and "Cancel" or "Move to
// Trash". It changes no file: it edits the model's check marks and expanded flags and calls
// `finish` once, with true to confirm; a window manager's close is a cancel. Main thread only.
class UninstallSheet final : public QDialog {
    Q_OBJECT

public:
    static constexpr int sheetWidth = 560;
    static constexpr int minimumListHeight = 160;
    static constexpr int maximumListHeight = 380;

    // The icon of a file at a size in pixels; tests give their own.
    using IconProvider = std::function<QPixmap(const std::filesystem::path& file, int pixels)>;

    UninstallSheet(UninstallModel& model, std::function<void(const std::filesystem::path&)> reveal,
                   std::function<void(bool confirmed)> finish, IconProvider icons = {}, QWidget* parent = nullptr);
    ~UninstallSheet() override;

    // The icon an entry shows when the caller gives none: an app's own, the icon theme's
    // folder for a folder and its type's for a file.
    static QPixmap defaultIcon(const std::filesystem::path& file, int pixels);
    // The app's name in the header.
    QLabel* nameLabel() const;

    // Sizes as files are counted: decimal units ("12.3 kB").
    static QString formatted(std::int64_t bytes);

    // The controls, for tests and accessibility checks.
    QCheckBox* allBox() const { return all_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* moveButton() const { return move_; }
    QLabel* totalLabel() const { return total_; }
    QLabel* noteLabel() const { return note_; }
    QScrollArea* list() const { return scroll_; }
    QCheckBox* groupBox(std::size_t group) const;
    QCheckBox* entryBox(std::size_t group, std::size_t item) const;
    QWidget* expandButton(std::size_t group) const;
    QWidget* revealButton(std::size_t group, std::size_t item) const;
    QWidget* entryRow(std::size_t group, std::size_t item) const;
    QLabel* pathLabel(std::size_t group, std::size_t item) const;
    QLabel* sizeLabel(std::size_t group, std::size_t item) const;
    // Why the entry cannot go to the Trash; hidden when it can.
    QLabel* refusalLabel(std::size_t group, std::size_t item) const;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct EntryRow {
        QWidget* row = nullptr;
        QCheckBox* box = nullptr;
        QLabel* path = nullptr;
        QLabel* refusal = nullptr;
        QLabel* size = nullptr;
        QWidget* spinner = nullptr;
        QWidget* reveal = nullptr;
    };
    struct GroupRow {
        QCheckBox* box = nullptr;
        QWidget* chevron = nullptr;
        std::vector<EntryRow> entries;
    };

    void refresh();
    void fitList();
    void end(bool confirmed);
    // Checks every entry of the list, or unchecks them all when all were checked.
    void toggleAll(std::vector<std::pair<std::size_t, std::size_t>> entries);

    QPointer<UninstallModel> model_;
    std::function<void(const std::filesystem::path&)> reveal_;
    std::function<void(bool)> finish_;
    bool finished_ = false;
    bool batching_ = false;  // many check marks changing as one
    bool fitted_ = false;
    QLabel* total_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* listContent_ = nullptr;
    QLabel* note_ = nullptr;
    QCheckBox* all_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* move_ = nullptr;
    std::vector<GroupRow> groups_;
};

}  // namespace kestrane
