/*
 * Owns the arrangement of apps and is the one place that changes it. The stored document and the
 * app list arrive separately: a list that comes before the document waits in pendingRecords_, and
 * actions that need both wait in waiting_. An edit changes a copy of the document, which commit()
 * compares with the current one and hands to adopt(); that updates the grids, the names and the
 * open folder and may schedule a delayed save. Background work comes back through the main queue
 * with callbacks tied to lifetime_, so the state is touched on the main thread.
 */
#include "Kestrane/layout/LayoutController.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/TextFormat.h"
#include "Kestrane/layout/FolderPresenter.h"
#include "foundation/Text.h"
#include "workspace/UniformType.h"

#include <QCoreApplication>

#include <algorithm>
#include <future>
#include <utility>

namespace kestrane {

namespace {

// Texts keyed by canonical equivalence, as identities compare them.
using TextSet = std::unordered_set<std::string, Text::Hash, Text::Equal>;

std::string failureText(const LaunchpadImporter::Failure& failure) {
    switch (failure.kind) {
    case LaunchpadImporter::Failure::Case::notFound:
        return "notFound(\"" + failure.text + "\")";
    case LaunchpadImporter::Failure::Case::unreadable:
        return "unreadable(\"" + failure.text + "\")";
    case LaunchpadImporter::Failure::Case::empty:
        break;
    }
    return "empty";
}

// Folders among the items are dropped and the order of the apps is kept. Callers use it where only
// apps can take part, such as moves into or out of a folder.
std::vector<AppIdentity> appsAmong(const std::vector<ItemID>& items) {
    std::vector<AppIdentity> apps;
    for (const auto& item : items) {
        if (auto app = item.appIdentity()) apps.push_back(std::move(*app));
    }
    return apps;
}

}  // namespace

// The folder presenter is given services_.main, not the parameter, which has been moved from by
// then. services_ therefore has to stay declared before folders_, as members are initialised in
// the order of declaration.
LayoutController::LayoutController(Host& host, LayoutStore& store, Services services)
    : host_(host),
      store_(store),
      services_(std::move(services)),
      folders_(std::make_unique<FolderPresenter>(*this, host, services_.main)) {
    Grid::Slots callbacks;
    callbacks.onOpenFolder = lifetime_.guardCallback([this](const Uuid& folder) { open(folder); });
    callbacks.onBeginEditing = lifetime_.guard([this] { beginEditing(); });
    callbacks.onMove = lifetime_.guardCallback([this](const std::vector<ItemID>& items, const LayoutPosition& to,
                                                      const GridView::DragSource& source) { move(items, to, source); });
    callbacks.onDrop =
        lifetime_.guardCallback([this](const std::vector<ItemID>& items, const ItemID& onto,
                                       const GridView::DragSource& source) { drop(items, onto, source); });
    host_.grid().connect(std::move(callbacks));
}

// Ending the lifetime comes first, so callbacks still queued no longer count on this object.
// Changes not yet saved are not written here; saveBeforeQuitting() does that.
LayoutController::~LayoutController() {
    lifetime_.end();
    if (saveTimer_) saveTimer_->cancel();
}

void LayoutController::log(LogLevel level, const std::string& line) const {
    if (services_.log) {
        services_.log(level, line);
    } else if (level == LogLevel::error) {
        Log::error(line);
    } else {
        Log::info(line);
    }
}

// The first number is a main page, the second a folder page, which has three rows whatever the
// grid's height. With 7 columns and 5 rows this gives 35 and 21. Widening to 64 bits comes before
// the multiplication.
LayoutEngine::Capacity LayoutController::capacity() const {
    const auto& input = host_.grid().metrics().input;
    return LayoutEngine::Capacity(std::int64_t{input.columns} * input.rows, std::int64_t{input.columns} * 3);
}

// The index's keys are pointers to the identities inside records_, compared by what they point to,
// so the address of a caller's own identity works for the lookup. The keys are valid only as long
// as records_ is not changed, and the same holds for pointers that record() returns.
std::optional<std::size_t> LayoutController::indexOf(const AppIdentity& app) const {
    const auto found = recordIndex_.find(&app);
    if (found == recordIndex_.end()) return std::nullopt;
    return found->second;
}

const AppRecord* LayoutController::record(const AppIdentity& identity) const {
    const auto index = indexOf(identity);
    return index ? &records_[*index] : nullptr;
}

bool LayoutController::isUninstallable(const AppIdentity& identity) const {
    const auto index = indexOf(identity);
    return index && removable_[*index];
}

// Loading

void LayoutController::start() {
    // There are three ways on from here: a document was read, there is none yet, or reading
    // failed. Until one of them has set loadState_, app lists are only put aside.
    store_.load(lifetime_.guardCallback([this](LayoutStore::LoadResult result) {
        const std::string path = store_.fileURL().string();
        if (result) {
            if (result->has_value()) {
                document_ = std::move(**result);
                ++revision_;
                loadState_ = LoadState::loaded;
                log(LogLevel::info, "layout: loaded " + std::to_string(document_.pages.size()) + " pages from " + path);
            } else {
                // The document stays empty and nothing is imported yet: the import of the first
                // run begins with the first app list that is not empty.
                loadState_ = LoadState::firstRun;
                log(LogLevel::info, "layout: none saved yet");
            }
            finishLoading();
            return;
        }
        const auto& error = result.error();
        if (error.kind == LayoutStore::LoadError::Case::newerSchema) {
            log(LogLevel::error, "layout: " + path + " is schema " + std::to_string(error.version) +
                                     ", newer than this app; not touching it");
            // The session goes on with the document held in memory, and edits work, but no save is
            // written. The newer file stays as it is.
            savingEnabled_ = false;
            loadState_ = LoadState::loaded;
            finishLoading();
            return;
        }
        const std::string kept = error.keptAs.empty() ? "; could not keep a copy at " + store_.damagedFile().string() +
                                                            " (" + error.keepFailure + ")"
                                                      : "; kept as " + error.keptAs.string();
        log(LogLevel::error,
            "layout: " + path + " unreadable (" + error.message + ")" + kept + "; using the newest backup");
        // The state stays at loading while the backup is looked for, so a list that arrives in
        // between waits as well. Without a usable backup an empty document is taken, which the
        // next list fills alphabetically.
        store_.newestUsableBackup(lifetime_.guardCallback([this](std::optional<LayoutDocument> backup) {
            document_ = backup ? std::move(*backup) : LayoutDocument();
            ++revision_;
            loadState_ = LoadState::loaded;
            finishLoading();
        }));
    }));
}

// loadState_ must have left loading before this is called, or apply() would put the list aside
// again. The pending list is moved out and cleared first for the same reason: it is to be applied
// once.
void LayoutController::finishLoading() {
    if (pendingRecords_) {
        auto pending = std::move(*pendingRecords_);
        pendingRecords_.reset();
        apply(std::move(pending.records), std::move(pending.removable));
    }
    runWaiting();
}

// Records

void LayoutController::takeRecords(std::vector<AppRecord> list, std::vector<bool> removable) {
    // The index goes first, as its keys point into the records about to be replaced.
    recordIndex_.clear();
    records_ = std::move(list);
    removable_ = std::move(removable);
    // Makes the flags as many as the records: flags that are lacking count as not removable,
    // surplus ones are cut off.
    removable_.resize(records_.size(), false);
    recordIndex_.reserve(records_.size());
    bool repeated = false;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (!recordIndex_.try_emplace(&records_[i].identity, i).second) repeated = true;
    }
    if (!repeated) return;
    // Of records with equal identities the first counts.
    std::vector<bool> first(records_.size());
    // With records A, B, A the index holds A at 0 and B at 1, so the third record looks up 0,
    // differs from its own position 2 and is dropped. This has to be settled before any record is
    // moved, because the lookup reads the identities.
    for (std::size_t i = 0; i < records_.size(); ++i) first[i] = recordIndex_.at(&records_[i].identity) == i;
    recordIndex_.clear();
    std::vector<AppRecord> unique;
    std::vector<bool> uniqueRemovable;
    unique.reserve(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (!first[i]) continue;
        unique.push_back(std::move(records_[i]));
        uniqueRemovable.push_back(removable_[i]);
    }
    records_ = std::move(unique);
    removable_ = std::move(uniqueRemovable);
    // Built again only now, when the records are at their final addresses.
    for (std::size_t i = 0; i < records_.size(); ++i) recordIndex_.emplace(&records_[i].identity, i);
}

std::vector<bool> LayoutController::removability(const std::vector<AppRecord>& records,
                                                 const UninstallPlanner::FileManager& files) {
    std::vector<bool> removable(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        removable[i] = UninstallPlanner::verdict(records[i], files).isRemovable();
    }
    return removable;
}

std::vector<bool> LayoutController::removability(const std::vector<AppRecord>& records,
                                                 const UninstallPlanner::FileManager& files, unsigned threads) {
    // A few dozen verdicts a thread at least: a thread costs more than that to start.
    constexpr std::size_t leastPerThread = 64;
    // The limit is at least 1, also for zero threads, as clamp needs an upper bound not below the
    // lower one. With 200 records and 8 threads, 200 / 64 gives 3 parts.
    const std::size_t parts = std::clamp<std::size_t>(records.size() / leastPerThread, 1, std::max(threads, 1u));
    if (parts == 1) return removability(records, files);
    // One byte a verdict: threads may not write neighbouring bits of one vector<bool>.
    std::vector<char> verdicts(records.size());
    // Rounded up so that the parts cover all records: 200 in 3 parts gives shares of 67, and the
    // last part runs from 134 to 200 instead of 201.
    const std::size_t share = (records.size() + parts - 1) / parts;
    const auto judge = [&](std::size_t part) {
        const std::size_t end = std::min(records.size(), (part + 1) * share);
        for (std::size_t i = part * share; i < end; ++i)
            verdicts[i] = UninstallPlanner::verdict(records[i], files).isRemovable() ? 1 : 0;
    };
    std::vector<std::future<void>> others;
    // The calling thread takes part 0 itself, so one thread fewer is started. All parts use the
    // same file manager at once, which therefore has to allow concurrent calls.
    for (std::size_t part = 1; part < parts; ++part) others.push_back(std::async(std::launch::async, judge, part));
    judge(0);
    // Waits for each part and passes on an exception thrown in it. The verdicts are complete only
    // after this loop.
    for (auto& other : others) other.get();
    return std::vector<bool>(verdicts.begin(), verdicts.end());
}

void LayoutController::apply(std::vector<AppRecord> list) {
    // Worked out in a statement of its own, because the list is moved away in the next one and the
    // order in which arguments are evaluated is not fixed. The verdicts are judged on the calling
    // thread.
    auto removable = removability(list, services_.files);
    apply(std::move(list), std::move(removable));
}

void LayoutController::apply(std::vector<AppRecord> list, std::vector<bool> removable) {
    if (list.empty()) {
        // Every application folder briefly unreadable, a volume being remounted, a failed
        // scan: never a reason to take the user's arrangement apart.
        if (loadState_ == LoadState::loading) {
            // An empty list does not push out a fuller one that is already waiting.
            if (!pendingRecords_ || pendingRecords_->records.empty()) pendingRecords_ = Pending{std::move(list), {}};
            return;
        }
        // A running first import counts as an arrangement, since its result is still to come and
        // needs the records. In the first run an empty list also returns, so the import waits for
        // a list with apps.
        const bool placesApps = !document_.pages.empty() || !document_.hidden.empty() || firstRunImportRunning_;
        if (loadState_ == LoadState::firstRun || placesApps) {
            if (placesApps && !emptyListReported_) {
                log(LogLevel::info, "layout: app list is empty; keeping the arrangement");
                emptyListReported_ = true;
            }
            return;
        }
    } else {
        emptyListReported_ = false;
    }
    // The list that comes last while the file is read is the one applied then.
    if (loadState_ == LoadState::loading) {
        pendingRecords_ = Pending{std::move(list), std::move(removable)};
        return;
    }

    takeRecords(std::move(list), std::move(removable));

    switch (loadState_) {
    case LoadState::loading:
        return;
    case LoadState::firstRun:
        // The state changes before the import starts, so that the next list does not start a
        // second one. Until the import ends, firstRunImportRunning_ keeps isReady() false and
        // waiting actions stay queued.
        loadState_ = LoadState::loaded;
        firstRunImportRunning_ = true;
        startLaunchpadImport(false);
        break;
    case LoadState::loaded: {
        const auto size = capacity();
        const bool placesApps = !document_.pages.empty() || !document_.hidden.empty();
        // A document that only hides apps counts as an arrangement too, so those apps are not
        // brought back by a fresh alphabetical layout.
        LayoutDocument next = placesApps ? LayoutEngine::reconcile(document_, records_, size.page)
                                         : LayoutEngine::alphabetical(records_, size.page);
        LayoutEngine::normalize(next, size.page, size.folderPage);
        const bool changed = !(next == document_);
        // Called also when the document is unchanged: the records may carry new names or flags,
        // and the grids have to show them. Only a real change raises the revision and asks for a
        // save.
        adopt(std::move(next), changed, changed);
        break;
    }
    }
    runWaiting();
}

// Committing and saving

void LayoutController::commit(LayoutDocument document, bool save) {
    // The comparison has to come before the move. The caller decides about saving on its own, so a
    // save may be asked for even when the documents are equal.
    const bool changed = !(document == document_);
    adopt(std::move(document), changed, save);
}

// The document is replaced before anything is told about it, because the grid's pages, the names
// and the open folder are all read from document_. The folder comes after the main grid, as
// closing a folder that is gone asks the main grid for its icon's place.
void LayoutController::adopt(LayoutDocument document, bool changed, bool save) {
    if (changed) ++revision_;
    document_ = std::move(document);
    host_.grid().setPages(gridPages());
    if (onNamesChanged) {
        Identities hidden(document_.hidden.begin(), document_.hidden.end());
        onNamesChanged(GridPages::customNames(document_), hidden);
    }
    folders_->refresh();
    if (save) scheduleSave();
}

void LayoutController::scheduleSave() {
    // With saving turned off, unsaved_ is not set either, so quitting writes nothing.
    if (!savingEnabled_) return;
    // The document read from the file replaces whatever was committed before it came.
    if (loadState_ == LoadState::loading) return;
    unsaved_ = true;
    if (saveTimer_) saveTimer_->cancel();
    // Each change starts the delay anew, so a quick run of edits ends in one save. Cancelling
    // cannot take back a task already posted to the main queue; the number tells such a task that
    // it is out of date.
    const std::uint64_t generation = ++saveGeneration_;
    // The timer fires in the background and only posts to the main queue, where the document may
    // be read.
    saveTimer_ = services_.background.postAfter(
        saveDelay, [&main = services_.main, run = lifetime_.guard([this, generation] { runDelayedSave(generation); })] {
            main.post(run);
        });
}

void LayoutController::runDelayedSave(std::uint64_t generation) {
    // A save scheduled since, or the quit, has taken over; and a file of a newer schema found
    // meanwhile is never written.
    if (generation != saveGeneration_ || !savingEnabled_) return;
    // If revision 7 is being written and an edit makes it 8, the callback finds 7 and 8 different
    // and leaves unsaved_ set. A failed save leaves it set too, so that quitting tries again.
    const std::uint64_t revision = revision_;
    store_.save(document_, lifetime_.guardCallback([this, revision](std::error_code error) {
        if (error) {
            log(LogLevel::error, "layout: saving failed: " + error.message());
            return;
        }
        // A change committed while this was written is still to be written by its own save.
        if (revision == revision_) unsaved_ = false;
    }));
}

void LayoutController::saveBeforeQuitting() {
    if (saveTimer_) saveTimer_->cancel();
    // Makes a delayed save that is already on the main queue void, so it does not write after this
    // one.
    ++saveGeneration_;
    if (!savingEnabled_ || !unsaved_) return;
    if (const auto error = store_.saveNow(document_)) {
        log(LogLevel::error, "layout: saving on quit failed: " + error.message());
        return;
    }
    unsaved_ = false;
}

// Imports and the reset

bool LayoutController::isReady() const {
    // During the first import the records are there but the arrangement is about to be replaced,
    // so an edit made then would be lost.
    return loadState_ == LoadState::loaded && !records_.empty() && !firstRunImportRunning_;
}

// Runs the action before returning when everything is there, otherwise later from runWaiting().
// Callers must be ready for both.
void LayoutController::whenReady(std::function<void()> action) {
    if (isReady()) {
        action();
    } else {
        waiting_.push_back(std::move(action));
    }
}

void LayoutController::runWaiting() {
    // The condition is checked again before each action, because an action may change the state.
    // It is taken out of the queue before it runs, so an action that itself ends in runWaiting()
    // does not run twice. The order of arrival is kept.
    while (isReady() && !waiting_.empty()) {
        auto action = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        action();
    }
}

QString LayoutController::launchpadFolderText() {
    const auto database = LaunchpadImporter::defaultDatabaseURL();
    // The text shown when the database's place is not known.
    if (!database) return QStringLiteral("~/.local/share/Kestrane/Darwin");
    // …/Darwin/com.apple.dock.launchpad/db/db
    const QString folder = QString::fromStdString(database->parent_path().parent_path().parent_path().string());
    return TextFormat::abbreviatingHome(folder, qEnvironmentVariable("HOME"));
}

void LayoutController::importLaunchpad(bool interactive) {
    // The first run calls startLaunchpadImport() directly instead: its own flag keeps isReady()
    // false, so it would wait here for itself.
    whenReady([this, interactive] { startLaunchpadImport(interactive); });
}

void LayoutController::startLaunchpadImport(bool interactive) {
    // The page sizes of now hold for the whole import, also when the grid changes shape meanwhile.
    const auto size = capacity();
    const auto database = LaunchpadImporter::defaultDatabaseURL();
    auto finish = lifetime_.guardCallback(
        [this, size, interactive](Expected<LayoutDocument, LaunchpadImporter::Failure>&& result) {
            finishLaunchpadImport(std::move(result), size, interactive);
        });
    // The background task holds the main queue and the guarded callback, not this object. The
    // database is read there, and the result is moved to the main queue before finish is called.
    // Without a database path the import fails as not found and takes the same way back.
    services_.background.post([&main = services_.main, database, finish = std::move(finish)]() mutable {
        auto result = database ? LaunchpadImporter::importLayout(*database)
                               : Expected<LayoutDocument, LaunchpadImporter::Failure>(
                                     Unexpected{LaunchpadImporter::Failure::notFound("DARWIN_USER_DIR")});
        main.post([finish = std::move(finish), result = std::move(result)]() mutable { finish(std::move(result)); });
    });
}

void LayoutController::finishLaunchpadImport(Expected<LayoutDocument, LaunchpadImporter::Failure> result,
                                             LayoutEngine::Capacity size, bool interactive) {
    if (!interactive && firstRunImportRunning_) {
        // From here isReady() can be true again, and what was queued during the first import runs
        // at the end of this method.
        firstRunImportRunning_ = false;
    } else if (!isReady()) {
        // Imports start only with records; should they be gone meanwhile, wait for the next list.
        auto shared = std::make_shared<Expected<LayoutDocument, LaunchpadImporter::Failure>>(std::move(result));
        // The result is put in a shared pointer because a std::function must be copyable, while
        // the result is to be moved on. The page sizes of the start are carried along.
        waiting_.push_back(
            [this, shared, size, interactive] { finishLaunchpadImport(std::move(*shared), size, interactive); });
        return;
    }

    // The records of now: a newer list may have come while the database was read. An
    // arrangement that places none of them (always so for apps of another system) is none.
    if (result) {
        TextSet bundleIDs;
        TextSet paths;
        for (const auto& record : records_) {
            if (record.identity.bundleID) bundleIDs.insert(*record.identity.bundleID);
            paths.insert(record.identity.path);
        }
        // The bundle identifier or the path is enough for a match. One match among the placed or
        // the hidden apps lets the arrangement count.
        const auto matches = [&](const AppIdentity& app) {
            return (app.bundleID && bundleIDs.contains(*app.bundleID)) || paths.contains(app.path);
        };
        const auto placed = result->allApps();
        if (std::none_of(placed.begin(), placed.end(), matches) &&
            std::none_of(result->hidden.begin(), result->hidden.end(), matches)) {
            result = Unexpected{LaunchpadImporter::Failure::empty()};
        }
    }

    if (result) {
        // Counted before reconciling, so the log tells how many pages the import held, not how
        // many came out.
        const auto pages = result->pages.size();
        LayoutDocument next = reconciled(*result, size);
        log(LogLevel::info, "layout: imported Launchpad's " + std::to_string(pages) + " pages");
        commit(std::move(next), true);
    } else {
        log(LogLevel::info, "layout: no Launchpad layout to import (" + failureText(result.error()) + ")");
        // A failed import that the user asked for leaves the arrangement alone and shows an alert.
        // The silent one gives way to an alphabetical layout without a word to the user.
        if (interactive) {
            host_.presentAlert(
                //: Alert title when there is no arrangement of a Mac's Launchpad to import.
                QCoreApplication::translate("LayoutController", "No arrangement from a Mac found"),
                TextFormat::substitute(
                    //: Alert text when importing the old Launchpad arrangement fails; %1 is the folder (~/.local/share/Kestrane/Darwin) to put the copied database into.
                    QCoreApplication::translate(
                        "LayoutController",
                        "No arrangement from the Launchpad of macOS 15 or earlier was found. To "
                        "bring yours over, copy the folder “com.apple.dock.launchpad” from the "
                        "Mac into %1."),
                    {launchpadFolderText()}));
        } else {
            commit(LayoutEngine::alphabetical(records_, size.page), true);
        }
    }
    runWaiting();
}

// Reconciling with the current records comes first, since it can change what the pages hold;
// normalizing then fits pages and folders to the given sizes.
LayoutDocument LayoutController::reconciled(const LayoutDocument& document, const LayoutEngine::Capacity& size) const {
    LayoutDocument next = LayoutEngine::reconcile(document, records_, size.page);
    LayoutEngine::normalize(next, size.page, size.folderPage);
    return next;
}

void LayoutController::importFile(const std::filesystem::path& file, std::function<void(std::optional<QString>)> done) {
    // On failure done gets the text to show, on success an empty value. Success is reported only
    // after the commit, which waits until the controller is ready, so the answer may come much
    // later than the reading.
    store_.read(file, lifetime_.guardCallback([this, done = std::move(done)](LayoutStore::ReadResult result) {
        if (!result) {
            if (result.error().kind == LayoutStore::LoadError::Case::newerSchema) {
                //: Settings: layout import failed.
                if (done)
                    done(QCoreApplication::translate("LayoutController",
                                                     "That file is from a newer version of Kestrane."));
            } else if (done) {
                done(QString::fromStdString(result.error().message));
            }
            return;
        }
        auto document = std::make_shared<LayoutDocument>(std::move(result).value());
        whenReady([this, document, done] {
            commit(reconciled(*document, capacity()), true);
            if (done) done(std::nullopt);
        });
    }));
}

void LayoutController::resetToAlphabetical() {
    // Built from the records alone, so folders, custom names and hidden apps of the old document
    // are not carried over. The page size is taken when the action runs, not when it was asked
    // for.
    whenReady([this] { commit(LayoutEngine::alphabetical(records_, capacity().page), true); });
}

// Edits

void LayoutController::edit(const std::function<void(LayoutDocument&, const LayoutEngine::Capacity&)>& change) {
    // The change works on a copy, so commit() can compare old and new, and code inside the change
    // that reads document_ still sees the state before it.
    LayoutDocument next = document_;
    change(next, capacity());
    commit(std::move(next), true);
}

// Gives names for the log. An app without a record is named by its path, and a folder not in the
// document by a question mark. An item that is not an app must be a folder, as its ID is read
// without a check.
std::string LayoutController::describe(const ItemID& item) const {
    if (const auto app = item.appIdentity()) {
        const AppRecord* found = record(*app);
        return found ? found->displayName : app->path;
    }
    const auto folder = LayoutEngine::folder(*item.folderID(), document_);
    return "folder " + (folder ? folder->name : std::string("?"));
}

std::string LayoutController::describe(const std::vector<ItemID>& items) const {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += ", ";
        text += describe(item);
    }
    return text;
}

void LayoutController::move(const std::vector<ItemID>& items, const LayoutPosition& to,
                            const GridView::DragSource& source) {
    // A drag within the main grid may carry folders and goes to the slot as given. Everything
    // below deals with apps that leave a folder.
    if (source.isGrid()) {
        log(LogLevel::info, "layout: move " + describe(items) + " to page " + std::to_string(to.page) + " slot " +
                                std::to_string(to.index));
        edit([&](LayoutDocument& document, const auto& size) { LayoutEngine::move(items, to, document, size); });
        return;
    }
    const auto apps = appsAmong(items);
    LayoutPosition target = to;
    if (!order_.isCustom()) {
        // A sorted order shows slots that are not the stored ones: the apps go right after
        // the folder they left.
        auto place = LayoutEngine::position(ItemID::folder(*source.folder), document_);
        // If the folder the drag came from is no longer placed, the folder now holding the first
        // app stands in for it. If neither is found, the slot of the drop is kept.
        if (!place && !apps.empty()) {
            if (const auto holder = LayoutEngine::folder(apps.front(), document_)) {
                place = LayoutEngine::position(ItemID::folder(holder->id), document_);
            }
        }
        // A folder at page 1, slot 4 sends the apps to page 1, slot 5.
        if (place) target = LayoutPosition(place->page, place->index + 1);
    }
    log(LogLevel::info, "layout: move " + describe(items) + " to page " + std::to_string(target.page) + " slot " +
                            std::to_string(target.index) + " (out of a folder)");
    edit([&](LayoutDocument& document, const auto& size) {
        LayoutEngine::moveOutOfFolder(apps, target, document, size);
    });
}

void LayoutController::drop(const std::vector<ItemID>& items, const ItemID& onto, const GridView::DragSource&) {
    const auto apps = appsAmong(items);
    // A drag of folders only ends here without a change, so folders are not put into each other.
    if (apps.empty()) return;
    log(LogLevel::info, "layout: drop " + describe(items) + " onto " + describe(onto));
    edit([&](LayoutDocument& document, const auto& size) {
        if (const auto folder = onto.folderID()) {
            LayoutEngine::add(apps, *folder, document, size);
            return;
        }
        const AppIdentity target = *onto.appIdentity();
        // One app dropped on another makes a folder of the two. The name is worked out with the
        // target first, so its category is preferred to that of the dragged app.
        if (apps.size() == 1) {
            const auto name = defaultFolderName({target, apps.front()}).toStdString();
            LayoutEngine::makeFolder(apps.front(), target, name, document, size);
            return;
        }
        // With A and B dropped on T the members are T, A, B, so the target leads both the folder
        // and the search for a name.
        std::vector<AppIdentity> members{target};
        members.insert(members.end(), apps.begin(), apps.end());
        LayoutEngine::makeFolder(members, defaultFolderName(members).toStdString(), document, size);
    });
}

void LayoutController::makeFolder(const std::vector<AppIdentity>& apps) {
    const auto name = defaultFolderName(apps).toStdString();
    edit([&](LayoutDocument& document, const auto& size) { LayoutEngine::makeFolder(apps, name, document, size); });
}

void LayoutController::add(const std::vector<AppIdentity>& apps, const Uuid& toFolder) {
    edit([&](LayoutDocument& document, const auto& size) { LayoutEngine::add(apps, toFolder, document, size); });
}

void LayoutController::moveOutOfFolder(const std::vector<AppIdentity>& apps) {
    if (apps.empty()) return;
    // The first app decides which folder is meant and so where all of them go, right after that
    // folder. If it is in no folder, or the folder has no place, nothing happens.
    const auto folder = LayoutEngine::folder(apps.front(), document_);
    if (!folder) return;
    const auto place = LayoutEngine::position(ItemID::folder(folder->id), document_);
    if (!place) return;
    std::vector<ItemID> items;
    for (const auto& app : apps) items.push_back(ItemID::app(app));
    log(LogLevel::info, "layout: move " + describe(items) + " out of their folder");
    const LayoutPosition after(place->page, place->index + 1);
    edit([&](LayoutDocument& document, const auto& size) {
        LayoutEngine::moveOutOfFolder(apps, after, document, size);
    });
}

void LayoutController::dissolve(const Uuid& folder) {
    // Logged before the edit, while the folder's name can still be looked up.
    log(LogLevel::info, "layout: dissolve " + describe(ItemID::folder(folder)));
    edit([&](LayoutDocument& document, const auto& size) { LayoutEngine::dissolve(folder, document, size); });
}

void LayoutController::hide(const std::vector<AppIdentity>& apps) {
    std::vector<ItemID> items;
    for (const auto& app : apps) items.push_back(ItemID::app(app));
    log(LogLevel::info, "layout: hide " + describe(items));
    edit([&](LayoutDocument& document, const auto& size) { LayoutEngine::hide(apps, document, size); });
}

void LayoutController::unhide(const std::vector<AppIdentity>& apps) {
    edit([&](LayoutDocument& document, const auto& size) { LayoutEngine::unhide(apps, document, size); });
}

void LayoutController::moveWithinFolder(const std::vector<ItemID>& items, const LayoutPosition& to) {
    const auto apps = appsAmong(items);
    edit([&](LayoutDocument& document, const auto& size) { LayoutEngine::moveWithinFolder(apps, to, document, size); });
}

// An unchanged name is not saved, but it is still committed: the refresh that follows sets the
// open folder's title to the stored name.
void LayoutController::renameFolder(const Uuid& folder, const QString& name) {
    LayoutDocument next = document_;
    LayoutEngine::renameFolder(folder, name.toStdString(), next);
    const bool changed = !(next == document_);
    commit(std::move(next), changed);
}

// Fits the pages to the grid's present shape. The grid gets its pages again in any case, while a
// save follows only if items had to move.
void LayoutController::repaginate() {
    LayoutDocument next = document_;
    const auto size = capacity();
    LayoutEngine::normalize(next, size.page, size.folderPage);
    const bool changed = !(next == document_);
    adopt(std::move(next), changed, changed);
}

// Hidden apps without a record are left out of the list but stay hidden in the document, so they
// are still hidden when they come back.
std::vector<AppRecord> LayoutController::hiddenApps() const {
    std::vector<AppRecord> apps;
    for (const auto& identity : document_.hidden) {
        if (const AppRecord* found = record(identity)) apps.push_back(*found);
    }
    return apps;
}

// The first app whose category has a readable description names the folder. If the first app
// declares none and the second one does, the second gives the name, so the order of the apps
// matters.
QString LayoutController::defaultFolderName(const std::vector<AppIdentity>& apps) const {
    for (const auto& app : apps) {
        const AppRecord* found = record(app);
        if (!found || !found->categoryUTI) continue;
        if (const auto type = UniformType::fromIdentifier(*found->categoryUTI)) {
            QString name = type->localizedDescription();
            if (!name.isEmpty()) return name;
        }
    }
    //: Name of a new folder whose apps declare no category.
    return QCoreApplication::translate("LayoutController", "Folder");
}

// Editing mode

void LayoutController::beginEditing() {
    if (isEditing_) return;
    isEditing_ = true;
    host_.grid().setEditing(true);
    if (Folder* folder = openFolder()) folder->grid().setEditing(true);
}

void LayoutController::setEditing(bool editing) {
    if (editing == isEditing_) return;
    isEditing_ = editing;
    // Once editing has ended by any way, a later release of Option has nothing left to end.
    if (!editing) editingByOption_ = false;
    host_.grid().setEditing(editing);
    if (Folder* folder = openFolder()) folder->grid().setEditing(editing);
}

void LayoutController::optionKey(bool down) {
    if (down) {
        // Editing that was already on was not started by the key, so the flag stays unset and the
        // release leaves editing on.
        if (isEditing_) return;
        beginEditing();
        editingByOption_ = true;
        return;
    }
    if (!editingByOption_) return;
    // Releasing Option mid-drag keeps editing on; a later release ends it.
    Folder* folder = openFolder();
    if (host_.grid().isDragging() || (folder && folder->grid().isDragging())) return;
    setEditing(false);
}

// Undoes one layer for each call and tells whether there was one. With a folder open, its marks go
// first, then the main grid's, then the folder itself; editing ends only in a call that finds no
// folder and no marks.
bool LayoutController::stepBack() {
    Grid& main = host_.grid();
    if (Folder* open = openFolder()) {
        Grid& folder = open->grid();
        if (!folder.marked().empty()) {
            folder.setMarked({});
            return true;
        }
        if (!main.marked().empty()) {
            main.setMarked({});
            return true;
        }
        // False leaves the step to whoever handles the renaming; the folder stays open.
        if (open->isRenaming()) return false;
        closeFolder(true);
        return true;
    }
    if (!main.marked().empty()) {
        main.setMarked({});
        return true;
    }
    if (isEditing_) {
        setEditing(false);
        return true;
    }
    return false;
}

// The open folder

void LayoutController::open(const Uuid& folder) { folders_->open(folder); }

void LayoutController::closeFolder(bool animated) { folders_->close(animated); }

LayoutController::Folder* LayoutController::openFolder() const { return folders_->folder(); }

std::optional<Uuid> LayoutController::openFolderID() const { return folders_->folderID(); }

// What the grids show

QString LayoutController::shownName(const AppRecord& record) const {
    if (const auto custom = document_.customName(record.identity)) return QString::fromStdString(*custom);
    return QString::fromStdString(record.displayName);
}

GridPages::Records LayoutController::shownRecords() const {
    // The functions read the controller's current records at each call and hold a plain pointer to
    // it, so they are meant for use at once and must not outlive it.
    return {[this](const AppIdentity& app) { return record(app); },
            [this](const AppIdentity& app) { return isUninstallable(app); }};
}

GridView::Pages LayoutController::gridPages() const {
    return GridPages::main(document_, shownRecords(), order_, capacity().page, {lastOpened, useCount});
}

GridView::Pages LayoutController::folderPages(const LayoutFolder& folder) const {
    return GridPages::folder(folder, document_, shownRecords());
}

// Only the display changes: the document keeps its custom arrangement and nothing is saved.
// Rearranging is allowed in the custom order alone, since elsewhere the slots shown are not the
// stored ones.
void LayoutController::setOrder(LayoutOrder order) {
    if (order == order_) return;
    order_ = order;
    host_.grid().setAllowsRearranging(order_.isCustom());
    host_.grid().setPages(gridPages());
}

void LayoutController::refreshOrder() {
    // Only these orders depend on how the apps are used. The others would give the same pages
    // again.
    if (order_ == LayoutOrder::openedNewest || order_ == LayoutOrder::openedOldest || order_ == LayoutOrder::mostUsed) {
        host_.grid().setPages(gridPages());
    }
}

std::vector<LayoutController::PlacedApp> LayoutController::placedApps() const {
    // The names are gathered into a map once, so each app costs one lookup instead of a search
    // through the renamed entries. Apps without a record are skipped.
    const Names custom = GridPages::customNames(document_);
    std::vector<PlacedApp> placed;
    for (const auto& app : document_.allApps()) {
        const AppRecord* found = record(app);
        if (!found) continue;
        const auto name = custom.find(app);
        placed.push_back({*found, QString::fromStdString(name != custom.end() ? name->second : found->displayName)});
    }
    return placed;
}

}  // namespace kestrane
