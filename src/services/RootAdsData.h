#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "services/AdsItem.h"

/// The task server's reply.
struct RootAdsData {
    std::optional<std::vector<AdsItem>> ads;
    std::string locked, game_version;
    int GetAdsCount() const { return ads ? static_cast<int>(ads->size()) : 0; }
    const AdsItem* GetAdsByIndex(int i) const {
        return ads && i >= 0 && i < GetAdsCount() ? &(*ads)[i] : nullptr;
    }
    /// The most diamonds one task may pay. A reward that is not a finite amount above 0 and up
    /// to this is the server's mistake or an attack: its task is dropped with a log line.
    static constexpr double MaxRewardValue = 1000;
    /// The most tasks one reply may list; the rest are dropped with a log line.
    static constexpr std::size_t MaxTasks = 100;
    /// Nothing when the text is not a JSON object of this shape. Tasks whose reward is refused
    /// are left out, so they are neither shown nor paid.
    static std::optional<RootAdsData> Parse(const std::string& text);
};
