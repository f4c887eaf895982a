#pragma once

#include <array>
#include <string>

#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiImage.h"

/// The level-up window: the player's level, the progress toward the next multiple of 10 and
/// four milestone slots (the next levels ending in 1, 3, 5 and 0), of which the last three pay
/// 3 diamonds each, once per save. Object references are set by the scene builder.
class LevelUpView : public NorvaneHelper {
public:
    /// Diamonds a milestone pays.
    static constexpr int MilestoneDiamonds = 3;
    /// The milestone offsets within a ten of levels.
    static constexpr std::array<int, 4> rlv = {1, 3, 5, 10};

    engine::Handle<engine::Label> lvText;
    /// The new-block and new-track-place rewards shown in the window.
    engine::Handle<engine::GameObject> reawrdBlock;
    engine::Handle<engine::GameObject> reawrdPath;
    /// The milestone slots; child 1 of each is its label, child 2 its "taken" mark.
    std::array<engine::Handle<engine::GameObject>, 4> lvReward;
    engine::Handle<engine::UiImage> progress;
    /// The caption of the claim button: "Claim" while a slot can be taken, else "Continue".
    engine::Handle<engine::Label> claimText;
    /// The level shown.
    int level = 1;
    /// Show a feature notice when dismissed.
    bool isShowCon = false;

    void OnEnable() override;

    void InitView(int lv, bool newbolck, bool newpath, bool isShowCon);
    /// Takes milestone i (0 … 3) when reached and not yet taken.
    void GetReward(int i);
    void GetAllReward();
    /// The claim button: takes every slot that can be taken now, then closes the window, so
    /// the press always answers even when nothing is due.
    void ClaimAndClose();
    /// The window's dismiss action: the feature notice, when one is due.
    void OnDisabel();
    /// The continue and close buttons: OnDisabel, then the window closes.
    void Dismiss();

    /// The settings key of the milestone at player level `m`.
    static std::string RewardKey(int m) { return "LVReward" + std::to_string(m); }
    /// The milestone level of slot i for the shown level.
    int Milestone(int i) const { return (level / 10) * 10 + rlv[std::size_t(i)]; }

private:
    /// Each slot's "taken" mark and whether it can be taken now, and the claim caption.
    void RefreshSlots();
};

/// The quest and boost unlock notices through the congratulation window, at highest unit
/// level 8 and 10; nothing at other levels.
void ShowFeatureUnlockNotice(class CanvasManager& canvas);
