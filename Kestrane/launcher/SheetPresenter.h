#pragma once

#include <QPointer>

#include <functional>
#include <vector>

class QMessageBox;
class QWidget;

namespace kestrane {

class LauncherController;

// The sheets and alerts over the launcher, for the launcher that owns it: it asks the launcher
// for its phase, its window and the keyboard.
class SheetPresenter {
public:
    using AlertCompletion = std::function<void(int result)>;

    explicit SheetPresenter(LauncherController& launcher);
    ~SheetPresenter();
    SheetPresenter(const SheetPresenter&) = delete;
    SheetPresenter& operator=(const SheetPresenter&) = delete;

    // Shows an alert over the launcher and takes it (deleted once answered): a sheet on the
    // launcher window while it is opening or open, else an application-modal alert. While the
    // launcher is closing or interactive it waits until the phase settles. `completion` gets the
    // dialog's result once the launcher has taken the keyboard back.
    void present(QMessageBox* alert, AlertCompletion completion = {});
    // Shows another window of the app as a sheet over the visible launcher, or on its own,
    // centred and active, while the launcher is hidden or closing. `onCancel` runs when the
    // launcher must close under the sheet; the owner ends the sheet with `dismiss`.
    void present(QWidget* sheet, std::function<void()> onCancel = {});
    void dismiss(QWidget* sheet);
    // Sheets and alerts up on the launcher window.
    int sheetCount() const { return static_cast<int>(sheets_.size()); }
    bool presentingAlert() const { return !sheets_.empty(); }
    // The alert that runs on its own (application-modal), while it is up.
    QMessageBox* modalAlert() const;

    // The launcher's phase settled: the alerts that waited run.
    void settleAlerts();
    // The launcher closes under its sheets: each ends with its cancel response.
    void endSheets();

private:
    struct Sheet {
        QPointer<QWidget> window;
        std::function<void()> cancel;
    };
    struct PendingAlert {
        QPointer<QMessageBox> alert;
        AlertCompletion completion;
    };

    void runAlert(QMessageBox* alert, AlertCompletion completion);
    void removeSheet(const QWidget* sheet);

    LauncherController& launcher_;
    std::vector<Sheet> sheets_;
    std::vector<PendingAlert> pendingAlerts_;
    QPointer<QMessageBox> modalAlert_;
};

}  // namespace kestrane
