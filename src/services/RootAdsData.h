#pragma once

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
    /// Nothing when the text is not a JSON object of this shape.
    static std::optional<RootAdsData> Parse(const std::string& text);
};
