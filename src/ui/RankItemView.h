#pragma once

#include <string>
#include <string_view>

#include "core/BigNumber.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiImage.h"

/// One row of the leaderboard: medal or rank number, name, lifetime income and avatar.
class RankItemView : public NorvaneHelper {
public:
    template <typename T>
    using Ref = engine::Handle<T>;

    int rank = 0;
    std::string name;
    /// The medal shown instead of the number for ranks 1 to 3.
    Ref<engine::UiImage> rankIcon;
    Ref<engine::Label> rankText;
    Ref<engine::Label> nameText;
    Ref<engine::Label> assertText;
    Ref<engine::UiImage> icon;

    /// Rank `rk` (a medal for 1 to 3, "--" below 0), name `ne` and amount `sc`.
    void InitView(int rk, std::string_view ne, BigNumber sc);
    /// Shows `rk` as text in place of the rank.
    void SetRankUnkonw(std::string_view rk);
    /// Replaces the name unless `ne` is empty.
    void SetName(std::string_view ne);
};
