#pragma once

#include "Kestrane/launcher/KeyInputView.h"
#include "KestraneCore/apps/AppIdentity.h"
#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/geometry/GridNavigator.h"
#include "KestraneCore/search/SearchIndex.h"
#include "foundation/Clock.h"
#include "foundation/Executor.h"
#include "foundation/Lifetime.h"
#include "foundation/Uuid.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrane {

class GridView;

// The keyboard and the search of the main grid. It owns the invisible key input view and hears
// what is typed; it keeps the search index over the installed apps and shows the matches of
// every change of the typed text as pages of results; it moves the selection with the arrows,
// turns pages, opens what is selected and steps back on Escape; and it keeps the usage data
// (last uses, use counts) that order results and some layout orders. It talks to its owners
// through the callback slots.
//
// Typing never waits for the search: indexes are built on one executor and searches run on
// another, one at a time, the newest text first; a result that a newer key has overtaken is
// dropped. Keys that act on the results (arrows, Return, Escape) pressed while the newest
// results are still on their way act once they are shown, in the order pressed.
//
// Main thread only.
class InputController final : public KeyInputViewDelegate {
public:
    struct Services {
        // Where the index and the search results come back.
        MainQueue& mainQueue;
        // Builds the indexes (they may take a while for thousands of apps).
        std::shared_ptr<Executor> indexer;
        // Runs the searches.
        std::shared_ptr<Executor> searcher;
        // Times the index builds for the log.
        const Clock& clock = SystemClock::shared();
        // Kana readings of Japanese names; unset: when one of the user's languages is Japanese.
        std::optional<bool> japaneseReadings;
    };

    using Names = std::unordered_map<AppIdentity, std::string>;
    using Identities = std::unordered_set<AppIdentity>;

    InputController(GridView& grid, const Services& services);
    ~InputController();
    InputController(const InputController&) = delete;
    InputController& operator=(const InputController&) = delete;

    // Callback slots, set by the owners

    std::function<void(const AppRecord&)> onActivate;
    std::function<void(const std::vector<AppRecord>&)> onActivateSeveral;
    std::function<void(const Uuid&)> onOpenFolder;
    // Escape with nothing to undo: close the launcher.
    std::function<void()> onDismiss;
    // One level back (close a folder, end editing); true when Escape was used up by it.
    std::function<bool()> stepBack;
    // A search is about to be shown.
    std::function<void()> onSearchBegins;
    // Alt held alone, or not any more.
    std::function<void(bool)> onOptionKey;

    // The view that takes the keys; its owner places it in the launcher window.
    KeyInputView& keyInput() const { return *keyInput_; }

    // What is typed, committed and composed, is more than white space.
    bool isSearching() const;

    // Every new list of installed apps: the searchable records change at once, the index a
    // moment later.
    void setRecords(std::vector<AppRecord> records);
    // The names the user gave apps and the apps hidden in the layout; a change rebuilds.
    void setLayoutNames(const Names& custom, const Identities& hidden);
    // While held (a first frame on its way) a new list's index is built only once let go, or
    // once a search begins; the searchable records change at once all the same.
    void holdIndexing(bool hold);
    bool indexingHeld() const { return indexingHeld_; }

    // Usage data (keyed by the app's path)

    // The later of the last use the usage finder reported and the last launch from here.
    std::optional<Date> lastUsed(const AppIdentity& identity) const;
    const std::map<std::string, Date>& spotlightLastUsed() const { return spotlightLastUsed_; }
    void setSpotlightLastUsed(std::map<std::string, Date> dates);
    const std::map<std::string, std::int64_t>& spotlightUseCounts() const { return spotlightUseCounts_; }
    void setSpotlightUseCounts(std::map<std::string, std::int64_t> counts) { spotlightUseCounts_ = std::move(counts); }
    const std::map<std::string, Date>& launchedHere() const { return launchedHere_; }
    void noteLaunch(const std::string& path, Date date);

    // The launcher has hidden: the typed text goes, the field loses its focus look, nothing is
    // selected.
    void reset();
    // The search field was clicked: it shows its ring and caret.
    void focusSearch();

    // State

    std::uint64_t indexGeneration() const { return indexGeneration_; }
    const SearchIndex& index() const { return *index_; }
    const std::unordered_map<AppIdentity, AppRecord>& records() const { return records_; }
    // A search of the current text whose results are not shown yet.
    bool searchPending() const { return searchGeneration_ != shownGeneration_; }

    // "search: indexed <count> apps in <milliseconds> ms", one decimal, rounded half to even.
    static std::string indexedMessage(std::size_t count, double milliseconds);

    // The key input view's delegate

    void keyInputDidChangeText(KeyInputView& view) override;
    void keyInput(KeyInputView& view, const KeyInputCommand& command) override;
    void keyInput(KeyInputView& view, bool optionKeyDown) override;
    std::optional<QRectF> keyInputCaretRect(const KeyInputView& view) override;

private:
    using Usage = std::unordered_map<std::string, Date>;
    struct SearchRequest {
        std::string query;
        std::uint64_t generation = 0;
        std::shared_ptr<const SearchIndex> index;
        std::shared_ptr<const Usage> usage;
    };
    // The newest search not yet started; a search job takes whatever is newest when it starts.
    struct SearchQueue;

    void checkMainThread() const;
    void search();
    void showMatches(std::uint64_t generation, const std::vector<SearchIndex::Match>& matches);
    void perform(const KeyInputCommand& command);
    void turn(int page);
    void activate();
    void cancel();
    GridNavigator navigator() const;
    std::shared_ptr<const Usage> usage();
    void installIndex(std::uint64_t generation, std::shared_ptr<const SearchIndex> index);

    GridView& grid_;
    MainQueue& mainQueue_;
    std::shared_ptr<Executor> indexer_;
    std::shared_ptr<Executor> searcher_;
    const Clock& clock_;
    std::optional<bool> japaneseReadings_;
    QPointer<KeyInputView> keyInput_;

    std::shared_ptr<const SearchIndex> index_;
    std::uint64_t indexGeneration_ = 0;
    bool indexingHeld_ = false;
    std::function<void()> heldIndexing_;
    std::unordered_map<AppIdentity, AppRecord> records_;
    std::map<std::string, Date> spotlightLastUsed_;
    std::map<std::string, std::int64_t> spotlightUseCounts_;
    std::map<std::string, Date> launchedHere_;
    std::shared_ptr<const Usage> usage_;  // both date maps merged; null after a change
    Names customNames_;
    Identities hidden_;
    std::vector<AppRecord> allRecords_;

    std::shared_ptr<SearchQueue> searches_;
    std::uint64_t searchGeneration_ = 0;
    std::uint64_t shownGeneration_ = 0;
    // From the first search of a text until the search ends, so it begins only once.
    bool searchBegun_ = false;
    std::vector<KeyInputCommand> waiting_;

    // Last: the answers of the executors reach the controller only while it lasts.
    Lifetime lifetime_;
};

}  // namespace kestrane
