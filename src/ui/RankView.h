#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/services/IGameServices.h"
#include "ui/RankItemView.h"

/// The leaderboard window: the player's own row and the top 25 of the all-time board. Loading
/// the player's own entry also refreshes the stored rank the HUD shows. Object references are
/// set by the scene builder.
class RankView : public NorvaneHelper {
public:
    template <typename T>
    using Ref = engine::Handle<T>;
    using ObjectRef = engine::Handle<engine::GameObject>;

    /// How many of the best players the window lists.
    static constexpr int TopCount = 25;
    /// Row height in the list, and the room above and below the rows, in canvas pixels.
    static constexpr float RowHeight = 60;
    static constexpr float ListMargin = 80;

    /// The parent of the rows.
    ObjectRef content;
    Ref<RankItemView> userItem;
    Ref<engine::Label> rankText;
    std::vector<ObjectRef> rankItemList;
    std::vector<platform::ScoreEntry> scores;
    /// The player's own rank has been loaded since the window opened.
    bool isLoadRank = false;

    void OnEnable() override;
    void OnDisable() override;

    /// The player's own entry arrived: the own row, the stored rank and the HUD follow it.
    void OnLocalUserLoaded(std::string_view leaderboardName, const platform::ScoreEntry& score);
    /// The top entries arrived; their players' names are asked for next.
    void OnScoresLoaded(const std::vector<platform::ScoreEntry>& entries);
    /// The names of the players of `scores`, in the same order (nothing where a profile is
    /// missing): the rows are made again from them.
    void OnUserLoaded(const std::vector<std::optional<std::string>>& users);
    /// The close button.
    void CloseCallBack();

    /// The stored rank as shown: the number when above 0, else "--".
    static std::string RankText();
    /// Stores a freshly loaded rank and shows it on the HUD.
    static void StoreRank(int rank, CanvasManager* canvas);

private:
    void ShowLoading(bool shown);
};
