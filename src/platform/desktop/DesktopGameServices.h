#pragma once

#include <optional>
#include <string>

#include "platform/desktop/RivalField.h"
#include "platform/services/IGameServices.h"

namespace platform {

class IClock;
class ISettingsStore;

/// Game services on the desktop: signing in always succeeds as the computer's user ($USER,
/// else a user without a name, for whom the game shows its own placeholder), and each leaderboard
/// is kept in the settings store under "DesktopLeaderboard_<id>" as a JSON list of {id, name,
/// score}, best score per player, ranks counted from it. Callbacks go through the main-thread queue
/// when one is installed, the way a real service answers later; otherwise they run at once.
class DesktopGameServices final : public IGameServices {
public:
    /// The store must outlive this service.
    explicit DesktopGameServices(ISettingsStore& store);
    /// Ranks the player among this data folder's simulated rivals as well, scored at the
    /// clock's time; `userName`, when given, signs in under that name instead of $USER. The
    /// store and the clock must outlive this service.
    DesktopGameServices(ISettingsStore& store, const IClock& clock, std::string userName = {});

    void SignIn(std::function<void(std::optional<std::string> userName)> done) override;
    bool IsSignedIn() const override { return signedIn_; }
    std::string UserName() const override { return signedIn_ ? userName_ : std::string(); }
    std::string UserId() const override { return signedIn_ ? userId_ : std::string(); }
    /// Keeps the higher of the stored and the new score (only when signed in).
    void ReportScore(std::string_view leaderboard, std::int64_t score) override;
    void LoadUserScore(std::string_view leaderboard,
                       std::function<void(std::optional<ScoreEntry>)> done) override;
    void LoadTopScores(std::string_view leaderboardId, int count,
                       std::function<void(const std::vector<ScoreEntry>&)> done) override;

    /// Every entry of a leaderboard, best first, ranked from 1.
    std::vector<ScoreEntry> Entries(std::string_view leaderboard) const;

private:
    /// The real players' entries as stored, unranked.
    std::vector<ScoreEntry> Stored(std::string_view leaderboard) const;
    void Store(std::string_view leaderboard, const std::vector<ScoreEntry>& entries);

    ISettingsStore& store_;
    const IClock* clock_ = nullptr;
    std::optional<RivalField> rivals_;
    std::string fixedUser_;
    bool signedIn_ = false;
    std::string userName_;
    std::string userId_;
};

}  // namespace platform
