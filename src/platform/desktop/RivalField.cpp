#include "platform/desktop/RivalField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "platform/services/ISettingsStore.h"

namespace platform {

namespace {

constexpr const char* FieldKey = "DesktopRivalField";

/// One well-mixed 64-bit draw per (seed, index, slot): the field is the same on every start.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

double Unit(std::uint64_t seed, int index, int slot) {
    const std::uint64_t bits = Mix(seed ^ Mix(std::uint64_t(index) * 8 + std::uint64_t(slot)));
    return double(bits >> 11) * (1.0 / 9007199254740992.0);
}

constexpr std::array<const char*, 24> Firsts = {
    "Biscuit", "Pepper", "Maple", "Noodle", "Juniper", "Waffles", "Ziggy",  "Clover",
    "Mochi",   "Pickle", "Otis",  "Hazel",  "Bramble", "Tofu",    "Rocket", "Olive",
    "Pretzel", "Sunny",  "Dusty", "Kiwi",   "Marble",  "Basil",   "Comet",  "Truffle"};
constexpr std::array<const char*, 16> Seconds = {
    "Paws", "Tail", "Bark", "Fetch", "Howl",   "Sprint", "Leash", "Snout",
    "Pup",  "Woof", "Zoom", "Dash",  "Bounce", "Scout",  "Trot",  "Wag"};

}  // namespace

RivalField::RivalField(std::uint64_t seed, std::int64_t createdUtcSeconds, int count)
    : seed_(seed), created_(createdUtcSeconds), count_(std::max(0, count)) {}

void RivalField::Draw() const {
    if (!rivals_.empty() || count_ == 0) {
        return;
    }
    const std::uint64_t seed = seed_;
    rivals_.reserve(std::size_t(count_));
    for (int i = 0; i < count_; ++i) {
        Rival rival;
        rival.id = "rival-" + std::to_string(i);
        const auto first = std::size_t(Unit(seed, i, 0) * Firsts.size());
        const auto second = std::size_t(Unit(seed, i, 1) * Seconds.size());
        rival.name = std::string(Firsts[first]) + Seconds[second] +
                     std::to_string(int(Unit(seed, i, 2) * 100));
        // Most rivals started recently, a few weeks ago: an exponential start with a long tail.
        rival.hoursBefore = std::min(2000.0, -std::log(1.0 - Unit(seed, i, 3)) * 160.0);
        rival.playShare = 0.03 + 0.4 * Unit(seed, i, 4) * Unit(seed, i, 5);
        rival.skill = 0.85 + 0.25 * Unit(seed, i, 6);
        rivals_.push_back(std::move(rival));
    }
}

RivalField RivalField::ForStore(ISettingsStore& store, std::int64_t nowUtcSeconds) {
    if (std::optional<std::string> text = store.GetString(FieldKey)) {
        std::istringstream in(*text);
        std::uint64_t seed = 0;
        std::int64_t created = 0;
        if (in >> seed >> created && created > 0 && created <= nowUtcSeconds + 86400) {
            return RivalField(seed, created);
        }
    }
    const std::uint64_t seed =
        (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    store.SetString(FieldKey, std::to_string(seed) + " " + std::to_string(nowUtcSeconds));
    return RivalField(seed, nowUtcSeconds);
}

double RivalField::LifetimeIncome(double hoursPlayed) {
    // About a thousand coins in the first ten minutes, a hundred thousand after an hour, a
    // hundred million after a day's play and far beyond after weeks.
    const double l = std::log10(std::max(hoursPlayed, 0.01));
    return std::pow(10.0, 5.0 + 3.0 * l + 0.3 * l * l);
}

std::vector<ScoreEntry> RivalField::Scores(std::int64_t nowUtcSeconds) const {
    Draw();
    const double hoursSince = double(std::max<std::int64_t>(0, nowUtcSeconds - created_)) / 3600;
    // Scores stay well inside 64 bits, leaving room above for a player who outgrows them all.
    constexpr double Cap = double(std::numeric_limits<std::int64_t>::max() / 4);
    std::vector<ScoreEntry> out;
    out.reserve(rivals_.size());
    for (const Rival& rival : rivals_) {
        const double hours = (rival.hoursBefore + hoursSince) * rival.playShare;
        const double logIncome = rival.skill * std::log10(LifetimeIncome(hours));
        const double income = std::min(Cap, std::pow(10.0, logIncome));
        out.push_back({0, rival.id, rival.name, std::int64_t(income)});
    }
    return out;
}

}  // namespace platform
