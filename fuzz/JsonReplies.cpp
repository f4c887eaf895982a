// The JSON the game reads from outside: the promotion server's reply, the engagement tasks'
// reply and the desktop leaderboard kept in the settings. Whatever the text, each reader takes
// what it understands, drops the rest, writes back only valid UTF-8, and keeps no amount that
// is not finite, positive and within its cap.

#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/engine/Scene.h"
#include "platform/headless/MemorySettingsStore.h"
#include "services/CtarvoCPE.h"
#include "services/MoreGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Services::Set<platform::ILog>(std::make_unique<fuzzing::QuietLog>());
    const std::string text(fuzzing::Text(data, size));

    if (const auto tasks = RootAdsData::Parse(text); tasks && tasks->ads) {
        // Every task the game keeps pays a finite amount above 0 and within the cap.
        FUZZ_REQUIRE(tasks->ads->size() <= RootAdsData::MaxTasks);
        for (const AdsItem& item : *tasks->ads) {
            FUZZ_REQUIRE(std::isfinite(item.reward_value));
            FUZZ_REQUIRE(item.reward_value > 0);
            FUZZ_REQUIRE(item.reward_value <= RootAdsData::MaxRewardValue);
            (void)item.SetPrefToString();
        }
    }

    {
        engine::Scene scene;
        engine::GameObject& object = scene.CreateObject("MoreGameDialog");
        MoreGame& promotion = object.AddComponent<MoreGame>();
        promotion.OnReply(text);
        FUZZ_REQUIRE(promotion.adsUrlArr.size() == promotion.spriteUrlArr.size());
        FUZZ_REQUIRE(promotion.adsUrlArr.size() == promotion.aidArr.size());
        FUZZ_REQUIRE(promotion.adsUrlArr.size() <= MoreGame::MaxPromotions);
        (void)promotion.IsLocked();
        (void)MoreGame::IsNewer(promotion.internetVersion, "1.0.0");
    }

    {
        // The stored list is read, the player's score merged in and the list written back.
        platform::MemorySettingsStore store;
        const std::string board = "lapdogs.income";
        store.SetString("DesktopLeaderboard_" + board, text);
        platform::DesktopGameServices services(store);
        services.SignIn({});
        services.ReportScore(board, 1000);
        const std::optional<std::string> written = store.GetString("DesktopLeaderboard_" + board);
        FUZZ_REQUIRE(written.has_value());
        const nlohmann::json list = nlohmann::json::parse(*written, nullptr, false);
        FUZZ_REQUIRE(list.is_array());
        std::vector<platform::ScoreEntry> top;
        services.LoadTopScores(board, 25,
                               [&](const std::vector<platform::ScoreEntry>& e) { top = e; });
        for (const platform::ScoreEntry& entry : top) {
            // Every score read is a whole number from 0, so none shows as negative.
            FUZZ_REQUIRE(entry.rank >= 1);
            FUZZ_REQUIRE(entry.value >= 0);
        }
    }
    platform::Services::Reset();
    return 0;
}
