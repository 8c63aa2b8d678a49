/*
 * Decides from the launcher's phase whether an alert or sheet waits, goes up on the launcher
 * window or runs on its own. Windows attached to the launcher are listed in sheets_ with their
 * cancel step; an answered alert leaves that list through its finished handler, other sheets
 * through dismiss. Alerts held back in pendingAlerts_ run only when settleAlerts is called after
 * the phase has moved on. endSheets cancels and hides what is still attached.
 */
#include "Kestrane/launcher/SheetPresenter.h"

#include "Kestrane/common/AlertText.h"
#include "Kestrane/common/MainThread.h"
#include "Kestrane/launcher/LauncherController.h"

#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kestrane {

SheetPresenter::SheetPresenter(LauncherController& launcher) : launcher_(launcher) {}

SheetPresenter::~SheetPresenter() {
    // Waiting alerts have not been through runAlert, so no finished handler is there to delete
    // them. Their completions do not run.
    for (const auto& pending : pendingAlerts_)
        if (pending.alert) pending.alert->deleteLater();
}

QMessageBox* SheetPresenter::modalAlert() const { return modalAlert_; }

// Alerts and sheets

void SheetPresenter::present(QMessageBox* alert, AlertCompletion completion) {
    requireMainThread("LauncherController");
    if (alert == nullptr) return;
    // A window that is closing or following a gesture may be gone in a moment: wait.
    if (launcher_.phase_ == LauncherController::Phase::closing ||
        launcher_.phase_ == LauncherController::Phase::interactive) {
        pendingAlerts_.push_back({alert, std::move(completion)});
        return;
    }
    runAlert(alert, std::move(completion));
}

void SheetPresenter::runAlert(QMessageBox* alert, AlertCompletion completion) {
    titleAlertWindow(*alert);
    if (launcher_.isShownAndSettled()) {
        // Rejecting emits finished, so a cancel ends in the same handler as an answer from the
        // user. The guarded pointer covers an alert deleted before its cancel runs.
        sheets_.push_back({alert, [alert = QPointer<QMessageBox>(alert)] {
                               if (alert) alert->reject();
                           }});
        alert->setParent(launcher_.window_.get(), Qt::Dialog);
        alert->setWindowModality(Qt::WindowModal);
        QObject::connect(
            alert, &QDialog::finished, &launcher_,
            [this, alert, completion = std::move(completion)](int result) {
                // The list and the keyboard are settled before the completion, which may present
                // the next alert. Deletion is deferred because the alert is still emitting its
                // signal.
                removeSheet(alert);
                if (launcher_.keepsKeyboard()) launcher_.takeKeyboard();
                if (completion) completion(result);
                alert->deleteLater();
            },
            Qt::SingleShotConnection);
        alert->show();
        alert->raise();
        return;
    }
    alert->setParent(nullptr, Qt::Dialog);
    alert->setWindowModality(Qt::ApplicationModal);
    modalAlert_ = alert;
    QObject::connect(
        alert, &QDialog::finished, &launcher_,
        [this, alert, completion = std::move(completion)](int result) {
            // Another alert may have taken modalAlert_ since this one was shown; that one must
            // stay recorded.
            if (modalAlert_ == alert) modalAlert_ = nullptr;
            if (completion) completion(result);
            alert->deleteLater();
        },
        Qt::SingleShotConnection);
    alert->show();
    alert->raise();
    alert->activateWindow();
}

void SheetPresenter::settleAlerts() {
    if (launcher_.phase_ == LauncherController::Phase::closing ||
        launcher_.phase_ == LauncherController::Phase::interactive)
        return;
    // Taken out first: a present call made while these alerts go up may append to pendingAlerts_,
    // which would invalidate a loop over it.
    auto pending = std::move(pendingAlerts_);
    pendingAlerts_.clear();
    for (auto& entry : pending)
        if (entry.alert) runAlert(entry.alert, std::move(entry.completion));
}

void SheetPresenter::present(QWidget* sheet, std::function<void()> onCancel) {
    requireMainThread("LauncherController");
    if (sheet == nullptr) return;
    // On its own the sheet stays out of sheets_: onCancel is dropped, endSheets does not reach it
    // and dismiss merely hides it.
    if (!launcher_.keepsKeyboard()) {
        const QScreen* screen = launcher_.presentationScreen();
        const QRect area = LauncherGeometry::frames(screen).visible;
        // The centre of rect() is the offset from the sheet's top left corner: a 400 by 300 sheet
        // has it at (199, 149), so an area centred on (960, 540) puts the sheet at (761, 391).
        sheet->move(area.center() - sheet->rect().center());
        sheet->show();
        sheet->raise();
        sheet->activateWindow();
        return;
    }
    sheets_.push_back({sheet, std::move(onCancel)});
    sheet->setParent(launcher_.window_.get(), Qt::Dialog);
    sheet->setWindowModality(Qt::WindowModal);
    const QRect frame = launcher_.window_->frame();
    sheet->move(frame.center() - sheet->rect().center());
    sheet->show();
    sheet->raise();
}

void SheetPresenter::dismiss(QWidget* sheet) {
    requireMainThread("LauncherController");
    if (sheet == nullptr) return;
    const bool attached =
        std::any_of(sheets_.begin(), sheets_.end(), [sheet](const Sheet& s) { return s.window == sheet; });
    sheet->hide();
    if (!attached) return;
    removeSheet(sheet);
    if (launcher_.keepsKeyboard()) launcher_.takeKeyboard();
}

void SheetPresenter::removeSheet(const QWidget* sheet) {
    // Also sweeps out entries whose window was destroyed, so sheetCount stops counting them.
    sheets_.erase(std::remove_if(sheets_.begin(), sheets_.end(),
                                 [sheet](const Sheet& s) { return s.window == sheet || !s.window; }),
                  sheets_.end());
}

void SheetPresenter::endSheets() {
    // Each cancel ends its own sheet, which then leaves the list.
    const auto sheets = sheets_;
    // Walks a copy, since a cancel may erase from sheets_ through removeSheet. A sheet whose
    // cancel is empty or leaves it up is still hidden and removed here.
    for (const auto& sheet : sheets) {
        if (sheet.cancel) sheet.cancel();
        if (sheet.window) sheet.window->hide();
        removeSheet(sheet.window);
    }
    sheets_.clear();
}

}  // namespace kestrane
