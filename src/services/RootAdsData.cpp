/*
 * Reads the task server's JSON into typed tasks, strict about the shape of the reply and lenient
 * about single fields. A root, list or entry of the wrong kind refuses the whole reply, a missing
 * or mistyped text or number becomes empty or 0, and an unacceptable reward removes only its own
 * task.
 */
#include "services/RootAdsData.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/services/Services.h"

namespace {

std::string Text(const nlohmann::json& o, const char* name) {
    const auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

/// A whole number member within an int, else 0 (which no status or kind means by chance).
int WholeNumber(const nlohmann::json& o, const char* name) {
    const auto it = o.find(name);
    if (it == o.end() || !it->is_number_integer()) {
        return 0;
    }
    // The parser stores whole numbers without a minus sign as unsigned, so they are compared
    // unsigned before narrowing: 3000000000 is beyond int and gives 0. Negative ones take the
    // signed path below.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        return value <= std::uint64_t(std::numeric_limits<int>::max()) ? int(value) : 0;
    }
    const auto value = it->get<std::int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
               ? int(value)
               : 0;
}

/// The reward of a task, when it is one the game pays: finite, above 0, at most the cap.
std::optional<float> RewardValue(const nlohmann::json& entry) {
    const auto it = entry.find("reward_value");
    if (it == entry.end() || !it->is_number()) {
        return std::nullopt;
    }
    const double value = it->get<double>();
    // The cap itself is allowed: 1000 passes, while 0, -5 and 1000.5 are refused.
    if (!std::isfinite(value) || !(value > 0) || value > RootAdsData::MaxRewardValue) {
        return std::nullopt;
    }
    return float(value);
}

// Cut to 80 characters so that a long value cannot flood the log; the replace handler keeps dump
// from throwing on invalid UTF-8.
std::string Shown(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 80);
}

}  // namespace

std::optional<RootAdsData> RootAdsData::Parse(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return std::nullopt;
    }
    RootAdsData data;
    data.locked = Text(root, "locked");
    data.game_version = Text(root, "game_version");
    // A reply without "ads" is accepted and leaves the optional empty, unlike "ads": [], which
    // gives an empty list; GetAdsCount is 0 for both. "ads": null is no array and refuses the
    // reply.
    if (const auto ads = root.find("ads"); ads != root.end()) {
        if (!ads->is_array()) {
            return std::nullopt;
        }
        data.ads.emplace();
        for (const nlohmann::json& entry : *ads) {
            if (!entry.is_object()) {
                return std::nullopt;
            }
            // The limit counts the tasks kept, not the entries seen, so a dropped task uses up no
            // place. Entries after the break are not looked at.
            if (data.ads->size() == MaxTasks) {
                platform::Services::Log().Error(
                    "engagement tasks: a reply of " + std::to_string(ads->size()) +
                    " tasks; only the first " + std::to_string(MaxTasks) + " are read");
                break;
            }
            const std::optional<float> reward = RewardValue(entry);
            if (!reward) {
                const auto value = entry.find("reward_value");
                platform::Services::Log().Error(
                    "engagement tasks: task \"" + Text(entry, "aid").substr(0, 40) +
                    "\" is dropped: its reward " +
                    (value == entry.end() ? std::string("is missing") : Shown(*value)) +
                    " is no amount from above 0 to 1000");
                // Skipping leaves no gap: later tasks move up, so an index into data.ads need not
                // match the position in the reply.
                continue;
            }
            AdsItem item;
            item.image = Text(entry, "image");
            item.aid = Text(entry, "aid");
            item.appname = Text(entry, "appname");
            item.title = Text(entry, "title");
            item.description = Text(entry, "description");
            item.ads_url = Text(entry, "ads_url");
            item.device_id = Text(entry, "device_id");
            item.complete = WholeNumber(entry, "complete");
            item.isreward = WholeNumber(entry, "isreward");
            item.reward_key = WholeNumber(entry, "reward_key");
            item.reward_value = *reward;
            item.reward_type = WholeNumber(entry, "reward_type");
            data.ads->push_back(std::move(item));
        }
    }
    return data;
}
