/*
 * Keeps leaderboards as JSON text in the settings store and answers score queries from them,
 * mixing in simulated rivals when the service was built with a clock. SignIn has to come first: it
 * sets the id under which ReportScore files scores and LoadUserScore looks them up, and until then
 * the one ignores its call and the other finds nothing. Stored and Store convert between text and
 * entries, while Entries adds the rivals, sorts and ranks. Results are worked out at the call, and
 * only their delivery goes through Later.
 */
#include "platform/desktop/DesktopGameServices.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/desktop/Utf8Text.h"
#include "platform/services/IClock.h"
#include "platform/services/IMainThreadQueue.h"
#include "platform/services/ISettingsStore.h"
#include "platform/services/Services.h"

namespace platform {

namespace {

// The leaderboard "weekly", for instance, is kept under "DesktopLeaderboard_weekly". Changing the
// prefix would leave scores already saved under the old key unread.
std::string KeyOf(std::string_view leaderboard) {
    return "DesktopLeaderboard_" + std::string(leaderboard);
}

/// Outside text as valid UTF-8, with a log line naming what was repaired.
std::string CleanText(std::string_view text, std::string_view what) {
    bool repaired = false;
    std::string clean = RepairUtf8(text, repaired);
    if (repaired) {
        Services::Log().Error("game services: " + std::string(what) +
                              " was not valid UTF-8 text and was repaired to \"" + clean + "\"");
    }
    return clean;
}

/// Runs work on the main thread's next drain, or now when there is no queue.
void Later(std::function<void()> work) {
    // Without a queue the callback runs before the calling method returns, so callers must cope
    // with both orders.
    if (Services::Has<IMainThreadQueue>()) {
        Services::Get<IMainThreadQueue>().Post(std::move(work));
    } else {
        work();
    }
}

}  // namespace

// Leaves clock_ null and rivals_ empty. The two are set together or not at all, which is why
// Entries checks only rivals_ before it uses the clock.
DesktopGameServices::DesktopGameServices(ISettingsStore& store) : store_(store) {}

DesktopGameServices::DesktopGameServices(ISettingsStore& store, const IClock& clock,
                                         std::string userName)
    : store_(store),
      clock_(&clock),
      rivals_(RivalField::ForStore(store, clock.UtcSeconds())),
      fixedUser_(std::move(userName)) {}

void DesktopGameServices::SignIn(std::function<void(std::optional<std::string>)> done) {
    const char* user = std::getenv("USER");
    // A name given to the constructor wins over the environment; an empty one counts as not given.
    if (!fixedUser_.empty()) {
        user = fixedUser_.c_str();
    }
    // The computer's user name is outside text: a byte that is no UTF-8 would make the stored
    // leaderboard unwritable. Without a login name the game shows its own placeholder, in the
    // player's language.
    if (user && *user) {
        userId_ = userName_ = CleanText(user, "the user name");
    } else {
        // The id must not be empty, because it is what finds the player's row again. The empty
        // name is still text, so Stored hands it back as it is instead of putting the id in its
        // place.
        userId_ = "player";
        userName_ = "";
    }
    signedIn_ = true;
    // The name is copied into the work, so the queued callback needs nothing from this object when
    // it finally runs.
    Later([done = std::move(done), name = userName_] {
        if (done) {
            done(name);
        }
    });
}

std::vector<ScoreEntry> DesktopGameServices::Entries(std::string_view leaderboard) const {
    std::vector<ScoreEntry> entries = Stored(leaderboard);
    if (rivals_) {
        std::vector<ScoreEntry> field = rivals_->Scores(clock_->UtcSeconds());
        // Rivals go in after the stored entries; the stable sort below relies on this order for
        // ties.
        entries.insert(entries.end(), std::make_move_iterator(field.begin()),
                       std::make_move_iterator(field.end()));
    }
    // With equal scores the stored player stays ahead of the rival: a player and a rival both at
    // 500 get ranks 1 and 2. Ties do not share a rank.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ScoreEntry& a, const ScoreEntry& b) { return a.value > b.value; });
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].rank = int(i) + 1;
    }
    return entries;
}

std::vector<ScoreEntry> DesktopGameServices::Stored(std::string_view leaderboard) const {
    std::vector<ScoreEntry> entries;
    const std::optional<std::string> text = store_.GetString(KeyOf(leaderboard));
    if (!text) {
        return entries;
    }
    // A damaged list is treated as empty rather than stopping the game.
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    // With exceptions turned off, parse returns a discarded value for broken text. That is no
    // array either, so unreadable text and valid JSON of another shape both end here.
    if (!list.is_array()) {
        Services::Log().Error("game services: the stored leaderboard " + std::string(leaderboard) +
                              " is not a JSON list and is read as empty");
        return entries;
    }
    // Rows are judged one by one, so a bad row costs only itself and the rest of the list
    // survives.
    for (const nlohmann::json& row : list) {
        // A score is a whole number from 0 to the largest the game reports (a 64-bit integer);
        // a negative one or one beyond that is no score of this game.
        const bool wholeScore = row.is_object() && row.contains("score") &&
                                row["score"].is_number_integer() &&
                                (row["score"].is_number_unsigned()
                                     ? row["score"].get<std::uint64_t>() <=
                                           std::uint64_t(std::numeric_limits<std::int64_t>::max())
                                     : row["score"].get<std::int64_t>() >= 0);
        // The unsigned case is tested apart because a number such as 9223372036854775808 fits an
        // unsigned 64-bit integer but not a signed one; reading it as signed first would turn it
        // negative. Once this check has passed, the reads of id and score below can neither miss a
        // key nor meet a wrong type.
        if (!row.is_object() || !row.contains("id") || !row["id"].is_string() || !wholeScore) {
            // The row is cut to 200 bytes so that a huge damaged one cannot flood the log.
            Services::Log().Error(
                "game services: dropped a leaderboard row that is not an id "
                "with a whole score from 0: " +
                row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 200));
            continue;
        }
        ScoreEntry entry;
        entry.userId = row["id"].get<std::string>();
        const auto name = row.find("name");
        if (name != row.end() && name->is_string()) {
            entry.userName = name->get<std::string>();
        } else {
            // A missing name falls back to the id silently; only a name of the wrong type is
            // logged.
            if (name != row.end()) {
                Services::Log().Error(
                    "game services: a leaderboard name that is not text is "
                    "shown as the player's id " +
                    entry.userId);
            }
            entry.userName = entry.userId;
        }
        entry.value = row["score"].get<std::int64_t>();
        entries.push_back(std::move(entry));
    }
    return entries;
}

void DesktopGameServices::Store(std::string_view leaderboard,
                                const std::vector<ScoreEntry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const ScoreEntry& entry : entries) {
        // The rank is left out because it depends on the other entries and on the rivals' scores
        // at the time of asking; Entries counts it anew.
        list.push_back({{"id", entry.userId}, {"name", entry.userName}, {"score", entry.value}});
    }
    // Every text here is valid UTF-8 already; replacing instead of throwing keeps a stray byte
    // from ever ending the game.
    store_.SetString(KeyOf(leaderboard),
                     list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void DesktopGameServices::ReportScore(std::string_view leaderboard, std::int64_t score) {
    if (!signedIn_) {
        return;
    }
    // Starts from Stored, not Entries: the whole list is written back below, and rivals taken from
    // Entries would be saved as real players.
    std::vector<ScoreEntry> entries = Stored(leaderboard);
    const auto own = std::find_if(entries.begin(), entries.end(),
                                  [&](const ScoreEntry& e) { return e.userId == userId_; });
    if (own == entries.end()) {
        entries.push_back({0, userId_, userName_, score});
    } else if (score > own->value) {
        own->value = score;
        own->userName = userName_;
    } else {
        return;
    }
    Store(leaderboard, entries);
}

void DesktopGameServices::LoadUserScore(std::string_view leaderboard,
                                        std::function<void(std::optional<ScoreEntry>)> done) {
    std::optional<ScoreEntry> found;
    if (signedIn_) {
        // Searches the full ranking, so the rank returned counts the rivals too. Entries come best
        // first, so the first match is the player's best.
        for (ScoreEntry& entry : Entries(leaderboard)) {
            if (entry.userId == userId_) {
                found = std::move(entry);
                break;
            }
        }
    }
    Later([done = std::move(done), found = std::move(found)] {
        if (done) {
            done(found);
        }
    });
}

void DesktopGameServices::LoadTopScores(std::string_view leaderboardId, int count,
                                        std::function<void(const std::vector<ScoreEntry>&)> done) {
    std::vector<ScoreEntry> entries = Entries(leaderboardId);
    // A negative count is taken as 0 and gives an empty list; a count beyond the size returns
    // everything. The cut comes after ranking, so the kept entries hold their true ranks.
    if (int(entries.size()) > std::max(0, count)) {
        entries.resize(size_t(std::max(0, count)));
    }
    Later([done = std::move(done), entries = std::move(entries)] {
        if (done) {
            done(entries);
        }
    });
}

}  // namespace platform
