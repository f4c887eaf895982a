#pragma once

#include <cstdint>
#include <vector>

#include "platform/services/IGameServices.h"

namespace platform {

class ISettingsStore;

/// The players a desktop leaderboard ranks you among, since there is no one else on this
/// machine: a few thousand simulated rivals, drawn once per data folder from a stored seed,
/// each with a name, a start some hours or weeks before the field was made, and a share of
/// real time spent playing. A rival's lifetime income follows a typical idle-game curve of the
/// hours played, so the field keeps growing while the game is closed and a new player starts
/// in the thousands and climbs.
class RivalField {
public:
    static constexpr int DefaultCount = 3000;

    RivalField(std::uint64_t seed, std::int64_t createdUtcSeconds, int count = DefaultCount);

    /// The field of this data folder: made on first use and kept under "DesktopRivalField" as
    /// "<seed> <created UTC seconds>". A damaged value makes a new field.
    static RivalField ForStore(ISettingsStore& store, std::int64_t nowUtcSeconds);

    /// Every rival's entry at `nowUtcSeconds` (rank left 0), in a fixed order. The rivals are
    /// made from the stored number on the first call, so a game that never opens the
    /// leaderboard never makes them; one thread at a time asks, as with the settings store.
    std::vector<ScoreEntry> Scores(std::int64_t nowUtcSeconds) const;

    /// The lifetime income of a player after `hoursPlayed` hours, for skill 1.
    static double LifetimeIncome(double hoursPlayed);

    int count() const { return count_; }

private:
    struct Rival {
        std::string id;
        std::string name;
        double hoursBefore;  // hours of real time between the rival's start and the field's
        double playShare;    // share of real time spent playing
        double skill;        // exponent factor of the income curve
    };
    /// Draws the rivals into rivals_ unless they are there.
    void Draw() const;

    std::uint64_t seed_;
    std::int64_t created_;
    int count_;
    mutable std::vector<Rival> rivals_;
};

}  // namespace platform
