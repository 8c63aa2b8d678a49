/*
 * Turns what is typed into result pages in the grid, and key commands into selection moves, page
 * turns and openings. A text change runs `search()`, which numbers a request and leaves it in a
 * one-place queue; a job on the search executor takes it and posts the matches back, and
 * `showMatches` shows them only if their number is still the newest. Index builds travel the same
 * way on their own executor with their own numbers. Commands that arrive between a request and its
 * results wait, and run once the results are shown or the text is gone.
 */
#include "Kestrane/launcher/InputController.h"
#include "Kestrane/common/MainThread.h"
#include "Kestrane/grid/GridView.h"

#include "Kestrane/common/Log.h"
#include "KestraneCore/text/LocalizedComparator.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace kestrane {

namespace {

// Spaces and tabs, not line breaks.
bool isBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

}  // namespace

// One place, not a list: a newer request overwrites the one waiting. `scheduled` is true from the
// posting of a job until that job takes the request, so typing "a", "ab", "abc" before the job
// starts costs one search, for "abc". The mutex guards both fields, which the main thread and the
// search executor share.
struct InputController::SearchQueue {
    std::mutex mutex;
    std::optional<SearchRequest> next;
    bool scheduled = false;
};

// The index starts empty rather than null, and `installIndex` refuses null, so `index()` can
// always dereference it.
InputController::InputController(GridView& grid, const Services& services)
    : grid_(grid),
      mainQueue_(services.mainQueue),
      indexer_(services.indexer),
      searcher_(services.searcher),
      clock_(services.clock),
      japaneseReadings_(services.japaneseReadings),
      keyInput_(new KeyInputView),
      index_(std::make_shared<const SearchIndex>()),
      searches_(std::make_shared<SearchQueue>()) {
    checkMainThread();
    keyInput_->setDelegate(this);
    grid_.searchField()->setText(QString(), QString());
}

// The lifetime ends first, so guarded answers still under way no longer reach the controller. The
// view loses its delegate before it is deleted, and the pointer is null if something else, such as
// a Qt parent, deleted it earlier.
InputController::~InputController() {
    lifetime_.end();
    if (keyInput_) {
        keyInput_->setDelegate(nullptr);
        delete keyInput_.data();
    }
}

void InputController::checkMainThread() const { requireMainThread("InputController"); }

bool InputController::isSearching() const {
    const QString whole = keyInput_->text() + keyInput_->markedText();
    return std::any_of(whole.begin(), whole.end(), [](QChar c) { return !isBlank(c); });
}

// Records and the index

void InputController::setRecords(std::vector<AppRecord> records) {
    checkMainThread();
    // The full list is kept as delivered, so a later change of names or hidden apps can be applied
    // to it afresh.
    allRecords_ = records;
    std::vector<AppRecord> kept;
    kept.reserve(records.size());
    records_.clear();
    for (auto& record : records) {
        if (hidden_.contains(record.identity)) continue;
        // The user's name goes in front of the others, and only in this copy: `allRecords_` stays
        // as it was, so repeated rebuilds do not pile up names.
        if (const auto name = customNames_.find(record.identity); name != customNames_.end())
            record.localizedNames.insert(record.localizedNames.begin(), name->second);
        // Of two records with one identity the first counts; the second, indexed too, would
        // show the first one's cell twice.
        if (!records_.emplace(record.identity, record).second) continue;
        kept.push_back(std::move(record));
    }

    // Counted up even while indexing is held, so a build already running for an older list is out
    // of date from here on.
    const std::uint64_t generation = ++indexGeneration_;
    // The build runs whether or not the controller still exists when it ends (its log line is
    // written all the same); only its installation is tied to the controller.
    auto built = std::make_shared<std::shared_ptr<const SearchIndex>>();
    // The guarded call has to exist before the index does, so the two share a slot: the build
    // fills it on the indexer, and the installation empties it on the main thread afterwards.
    auto install = lifetime_.guard([this, generation, built] { installIndex(generation, std::move(*built)); });
    // The main queue and the clock are captured by reference, because the build may outlast the
    // controller; both must outlive every build that is posted.
    auto build = [indexer = indexer_, kept = std::move(kept), built, install = std::move(install), &main = mainQueue_,
                  &clock = clock_, readings = japaneseReadings_]() mutable {
        indexer->post([kept = std::move(kept), built, install = std::move(install), &main, &clock, readings]() mutable {
            const auto start = clock.now();
            *built = std::make_shared<const SearchIndex>(kept, LocalizedComparator(), readings);
            const double milliseconds = std::chrono::duration<double, std::milli>(clock.now() - start).count();
            Log::info(indexedMessage(kept.size(), milliseconds));
            main.post(std::move(install));
        });
    };
    if (indexingHeld_) {
        // A later list replaces the build held for an earlier one, so letting go builds only the
        // newest.
        heldIndexing_ = std::move(build);
    } else {
        build();
    }
}

void InputController::holdIndexing(bool hold) {
    checkMainThread();
    indexingHeld_ = hold;
    if (!hold) {
        if (auto build = std::exchange(heldIndexing_, nullptr)) build();
    }
}

void InputController::installIndex(std::uint64_t generation, std::shared_ptr<const SearchIndex> index) {
    // Only the build started last counts.
    if (generation != indexGeneration_ || !index) return;
    index_ = std::move(index);
    // Results on screen came from the old index, so the same text is searched again under a new
    // number. Showing them puts the selection back on the first match.
    if (isSearching()) search();
}

void InputController::setLayoutNames(const Names& custom, const Identities& hidden) {
    checkMainThread();
    if (custom == customNames_ && hidden == hidden_) return;
    customNames_ = custom;
    hidden_ = hidden;
    setRecords(allRecords_);
}

// A time that is negative or not finite is written as 0.0. For 120 apps and 12.34 the text is
// "search: indexed 120 apps in 12.3 ms".
std::string InputController::indexedMessage(std::size_t count, double milliseconds) {
    char number[64];
    std::snprintf(number, sizeof number, "%.1f", std::isfinite(milliseconds) ? std::max(milliseconds, 0.0) : 0.0);
    return "search: indexed " + std::to_string(count) + " apps in " + number + " ms";
}

// Usage

std::optional<Date> InputController::lastUsed(const AppIdentity& identity) const {
    std::optional<Date> date;
    if (const auto found = spotlightLastUsed_.find(identity.path); found != spotlightLastUsed_.end())
        date = found->second;
    if (const auto found = launchedHere_.find(identity.path); found != launchedHere_.end())
        if (!date || found->second > *date) date = found->second;
    return date;
}

void InputController::setSpotlightLastUsed(std::map<std::string, Date> dates) {
    spotlightLastUsed_ = std::move(dates);
    // Only the cache is dropped. A request already queued keeps the map it was given; the next
    // search merges a new one.
    usage_.reset();
}

void InputController::noteLaunch(const std::string& path, Date date) {
    launchedHere_[path] = date;
    usage_.reset();
}

// Merges both date maps on first use and keeps the later date for a path in both. A finished map
// is never changed, only replaced, so the search executor can read it without a lock.
std::shared_ptr<const InputController::Usage> InputController::usage() {
    if (usage_) return usage_;
    auto merged = std::make_shared<Usage>(spotlightLastUsed_.begin(), spotlightLastUsed_.end());
    for (const auto& [path, date] : launchedHere_) {
        auto [place, added] = merged->emplace(path, date);
        if (!added && date > place->second) place->second = date;
    }
    usage_ = std::move(merged);
    return usage_;
}

// Searching

void InputController::keyInputDidChangeText(KeyInputView& view) {
    checkMainThread();
    const auto& field = grid_.searchField();
    // Emptying the text does not take the focus look away; `cancel` and `reset` do that
    // themselves.
    if (!view.text().isEmpty() || !view.markedText().isEmpty()) field->setFocused(true);
    field->setText(view.text(), view.markedText());
    search();
}

void InputController::search() {
    if (!isSearching()) {
        // Whatever is still on its way is for a text that is gone.
        shownGeneration_ = ++searchGeneration_;
        {
            std::lock_guard lock(searches_->mutex);
            // This stops a request that has not started; one already running is dropped by its
            // number in `showMatches`.
            searches_->next.reset();
        }
        searchBegun_ = false;
        if (grid_.results()) {
            grid_.showResults(std::nullopt);
            grid_.setSelection(std::nullopt);
        }
        // The list is emptied before the first command runs, so a command that leads back into a
        // search does not disturb this loop.
        for (const auto& command : std::exchange(waiting_, {})) perform(command);
        return;
    }
    // A search cannot wait for the first frame's sake.
    if (heldIndexing_) holdIndexing(false);
    if (!grid_.results() && !searchBegun_) {
        // Set before the callback, and needed because `results()` stays empty until the first
        // matches arrive: a second key typed before then must not announce the search again.
        searchBegun_ = true;
        if (onSearchBegins) onSearchBegins();
    }
    // The request shares ownership of the index and the usage map, so replacing either on the main
    // thread leaves a running search with the ones it started with.
    SearchRequest request{(keyInput_->text() + keyInput_->markedText()).toStdString(), ++searchGeneration_, index_,
                          usage()};
    bool post = false;
    {
        std::lock_guard lock(searches_->mutex);
        searches_->next = std::move(request);
        // The old value decides: false means no job is waiting and one must be posted; true means
        // the waiting job will find the new request.
        post = !std::exchange(searches_->scheduled, true);
    }
    if (!post) return;
    searcher_->post(lifetime_.guard([this, queue = searches_] {
        std::optional<SearchRequest> taken;
        {
            std::lock_guard lock(queue->mutex);
            taken = std::exchange(queue->next, std::nullopt);
            // Cleared under the same lock that takes the request. Otherwise a request stored in
            // between would count on this job, which has already taken its own, and would lie
            // there until the next key.
            queue->scheduled = false;
        }
        // The place is empty when the text was cleared after the job was posted.
        if (!taken) return;
        const auto& usage = *taken->usage;
        auto matches = taken->index->search(taken->query, [&usage](const AppIdentity& identity) -> std::optional<Date> {
            const auto found = usage.find(identity.path);
            return found == usage.end() ? std::nullopt : std::optional(found->second);
        });
        mainQueue_.post(lifetime_.guard([this, generation = taken->generation, matches = std::move(matches)] {
            showMatches(generation, matches);
        }));
    }));
}

void InputController::showMatches(std::uint64_t generation, const std::vector<SearchIndex::Match>& matches) {
    // A newer key overtook this search.
    if (generation != searchGeneration_) return;
    // Marked as shown before the waiting commands run, so `searchPending()` is false by then. If
    // searches 5 and 6 are both under way, the result of 5 is dropped and that of 6 brings the
    // numbers level.
    shownGeneration_ = generation;
    std::vector<GridView::Item> items;
    items.reserve(matches.size());
    for (const auto& match : matches) {
        const auto found = records_.find(match.identity);
        // The records change at once but the index only later, so a match may name an app that has
        // since been removed or hidden.
        if (found == records_.end()) continue;
        const auto custom = customNames_.find(match.identity);
        const std::string& title = custom != customNames_.end() ? custom->second : found->second.displayName;
        items.push_back(GridView::Item::app(found->second, QString::fromStdString(title), false));
    }
    // Read before the items are moved into the grid. With a match the first cell is selected, so
    // Return can open it without an arrow key.
    const bool any = !items.empty();
    grid_.showResults(std::move(items));
    grid_.setSelection(any ? std::optional(GridPosition{0, 0}) : std::nullopt);
    for (const auto& command : std::exchange(waiting_, {})) perform(command);
}

// Commands

void InputController::keyInput(KeyInputView&, const KeyInputCommand& command) {
    checkMainThread();
    // Keys act on what they were pressed after: the results of the text typed before them.
    if (searchPending()) {
        waiting_.push_back(command);
        return;
    }
    perform(command);
}

// Made anew for each use, because the displayed pages change between the normal grid and the
// results. At least one column is assumed.
GridNavigator InputController::navigator() const {
    return GridNavigator(grid_.displayedPageCounts(), std::max(grid_.metrics().input.columns, 1),
                         grid_.scrollsVertically());
}

void InputController::perform(const KeyInputCommand& command) {
    switch (command.kind) {
    case KeyInputCommand::Kind::move:
        // The keyboard moves nothing under a drag.
        if (grid_.isDragging()) return;
        grid_.setSelection(navigator().move(grid_.selection(), command.direction, grid_.currentPage()));
        break;
    case KeyInputCommand::Kind::page:
        turn(grid_.currentPage() + command.pages);
        break;
    case KeyInputCommand::Kind::firstPage:
        turn(0);
        break;
    case KeyInputCommand::Kind::lastPage:
        // With no pages this asks for page -1, and `turn` returns before using it.
        turn(static_cast<int>(grid_.displayedPages().size()) - 1);
        break;
    case KeyInputCommand::Kind::activate:
        activate();
        break;
    case KeyInputCommand::Kind::cancel:
        cancel();
        break;
    }
}

void InputController::turn(int target) {
    if (grid_.isDragging()) return;
    const GridNavigator nav = navigator();
    const int count = static_cast<int>(nav.pageCounts.size());
    if (count == 0) return;
    // Targets beyond either end stop there: with 3 pages, target 5 becomes page 2, counted from 0.
    const int page = std::clamp(target, 0, count - 1);
    if (page == grid_.currentPage()) return;
    std::optional<GridPosition> selection = grid_.selection();
    // Only a selection on the page being left moves along; one on another page stays put, and no
    // selection stays none.
    if (selection && selection->page == grid_.currentPage()) selection = nav.selection(selection, page);
    grid_.settle(std::min(page, std::max(grid_.physics().pageCount - 1, 0)), 0, true);
    grid_.setSelection(selection);
}

void InputController::activate() {
    std::vector<AppRecord> marked;
    for (const auto& item : grid_.markedItems())
        if (const AppRecord* record = item.appRecord()) marked.push_back(*record);
    // Only apps count here, not marked folders. A single marked app is ignored and the selection
    // is opened instead.
    if (marked.size() >= 2) {
        if (onActivateSeveral) onActivateSeveral(marked);
        return;
    }
    const auto selection = grid_.selection();
    if (!selection) return;
    const GridView::Item* item = grid_.item(*selection);
    if (item == nullptr) return;
    if (const auto* folder = item->folderContent()) {
        if (onOpenFolder) onOpenFolder(folder->id);
    } else if (const AppRecord* record = item->appRecord()) {
        if (onActivate) onActivate(*record);
    }
}

void InputController::cancel() {
    if (stepBack && stepBack()) return;
    // The text is checked as well as `isSearching()`, because typed spaces alone are no search but
    // still have to be cleared before Escape may close the launcher.
    if (isSearching() || !keyInput_->text().isEmpty() || !keyInput_->markedText().isEmpty()) {
        keyInput_->clear();
        grid_.searchField()->setFocused(false);
        return;
    }
    if (onDismiss) onDismiss();
}

void InputController::keyInput(KeyInputView&, bool optionKeyDown) {
    checkMainThread();
    if (onOptionKey) onOptionKey(optionKeyDown);
}

// Goes from the field's coordinates to the root layer's and then to the screen. Only the corner is
// converted to the screen; the size is kept. Without a screen position there is no rectangle.
std::optional<QRectF> InputController::keyInputCaretRect(const KeyInputView&) {
    const auto& field = grid_.searchField();
    const QRectF caret = grid_.rootLayer()->convertRectFrom(field->caretRect(), field.get());
    const auto topLeft = grid_.toScreen(caret.topLeft());
    if (!topLeft) return std::nullopt;
    return QRectF(*topLeft, caret.size());
}

// Focus

void InputController::reset() {
    checkMainThread();
    // Dropped before the text is cleared, since `search()` performs waiting commands when it finds
    // the text empty: a Return pressed earlier could otherwise still open something.
    waiting_.clear();
    keyInput_->clear();
    grid_.searchField()->setFocused(false);
    grid_.setSelection(std::nullopt);
}

void InputController::focusSearch() {
    checkMainThread();
    grid_.searchField()->setFocused(true);
    keyInput_->updateCaret();
}

}  // namespace kestrane
