#pragma once

#include <array>

#include "game/NorvaneHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiImage.h"

/// The player profile: three pages chosen by tabs — the player's data, the rank badges earned
/// and the sound switches. Object references are set by the scene builder.
class UserInfoView : public NorvaneHelper {
public:
    template <typename T>
    using Ref = engine::Handle<T>;
    using ObjectRef = engine::Handle<engine::GameObject>;

    /// The first of the ten rank achievements, one badge each.
    static constexpr int FirstRankTask = 1872;
    static constexpr int RankBadgeCount = 10;

    ObjectRef UserInfoLayer;
    ObjectRef AchievementLayer;
    ObjectRef SettingLayer;
    /// In each tab, child 0 is the unselected look and child 1 the selected one.
    std::array<Ref<engine::Button>, 3> TabBtns;
    Ref<engine::Label> playerLvText;
    Ref<engine::Label> playerNameText;
    Ref<engine::Label> coinText;
    Ref<engine::Label> incomeSecText;
    Ref<engine::Label> rankingText;
    Ref<engine::Label> CollectText;
    Ref<engine::UiImage> equipImg1;
    Ref<engine::UiImage> equipImg2;
    /// In each switch, child 0 is the on look and child 1 the off look.
    Ref<engine::Button> SoundEffectBtn;
    Ref<engine::Button> SoundMusicBtn;
    /// One per rank achievement; child 1 is the earned mark.
    std::array<Ref<engine::Button>, RankBadgeCount> GolryButtons;

    /// The data page is the one shown first.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The data page: level, name, lifetime income, income per second, rank and upgrades.
    void InitUserData();
    /// The badge page: one mark per claimed rank achievement and their count.
    void InitGloryData();
    /// The settings page.
    void SetSound();
    void SetSoundEffect();
    void SetSoundMusic();
    /// The feedback button does nothing.
    void BtnFeedbackClicked() {}
    /// The close button.
    void CloseCallBack();

private:
    void ChangeTabBtnState(int index);
    void InitMusicUIState();
    /// Shows exactly one page.
    void ShowPage(int index);
};
