#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// One leaderboard row.
struct ScoreEntry {
    int rank = 0;
    std::string userId;
    std::string userName;
    std::int64_t value = 0;
};

/// Sign-in and a leaderboard. Every callback comes on the main thread.
class IGameServices {
public:
    static constexpr std::string_view ServiceName = "game services";
    virtual ~IGameServices() = default;
    /// done(name) when signed in, done(nothing) when sign-in failed.
    virtual void SignIn(std::function<void(std::optional<std::string> userName)> done) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual std::string UserName() const = 0;
    virtual std::string UserId() const = 0;
    virtual void ReportScore(std::string_view leaderboard, std::int64_t score) = 0;
    /// The signed-in user's own entry, or nothing when it cannot be loaded.
    virtual void LoadUserScore(std::string_view leaderboard,
                               std::function<void(std::optional<ScoreEntry>)> done) = 0;
    /// The top `count` entries, best first (empty on failure).
    virtual void LoadTopScores(std::string_view leaderboardId, int count,
                               std::function<void(const std::vector<ScoreEntry>&)> done) = 0;
};

}  // namespace platform
