#include "services/RootAdsData.h"

#include <nlohmann/json.hpp>

namespace {

std::string Text(const nlohmann::json& o, const char* name) {
    const auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <typename T>
T Number(const nlohmann::json& o, const char* name) {
    const auto it = o.find(name);
    return it != o.end() && it->is_number() ? it->get<T>() : T{};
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
    if (const auto ads = root.find("ads"); ads != root.end()) {
        if (!ads->is_array()) {
            return std::nullopt;
        }
        data.ads.emplace();
        for (const nlohmann::json& entry : *ads) {
            if (!entry.is_object()) {
                return std::nullopt;
            }
            AdsItem item;
            item.image = Text(entry, "image");
            item.aid = Text(entry, "aid");
            item.appname = Text(entry, "appname");
            item.title = Text(entry, "title");
            item.description = Text(entry, "description");
            item.ads_url = Text(entry, "ads_url");
            item.device_id = Text(entry, "device_id");
            item.complete = Number<int>(entry, "complete");
            item.isreward = Number<int>(entry, "isreward");
            item.reward_key = Number<int>(entry, "reward_key");
            item.reward_value = Number<float>(entry, "reward_value");
            item.reward_type = Number<int>(entry, "reward_type");
            data.ads->push_back(std::move(item));
        }
    }
    return data;
}
