/*
 * Fills the three pages of the player profile and switches between them. The tab handlers mark a
 * tab, show its page and write its widgets from the static state of DataManager and
 * ManagerUserInfo; nothing follows later changes, so the figures are those of the last call.
 * OnEnable and OnDisable set and release the window flag, which is why closing only has to
 * deactivate the object.
 */
#include "ui/UserInfoView.h"

#include <string>

#include "core/ConfigFileMgr.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/OtherItemView.h"
#include "ui/RankView.h"
#include "ui/ViewText.h"
#include "ui/WindowLayer.h"

namespace {

void SetLabel(const engine::Handle<engine::Label>& label, std::string_view text) {
    if (engine::Label* l = label.Get()) {
        l->SetText(text);
    }
}

/// Shows child 0 of a two-look button when `first`, else child 1.
void ShowLook(const engine::Handle<engine::Button>& button, bool first) {
    engine::Button* b = button.Get();
    if (!b) {
        return;
    }
    if (engine::GameObject* on = b->gameObject().GetChild(0)) {
        on->SetActive(first);
    }
    if (engine::GameObject* off = b->gameObject().GetChild(1)) {
        off->SetActive(!first);
    }
}

// A text without the placeholder comes back unchanged, with the argument dropped; that includes
// the key itself, used when the table has no text. Only the first "{0}" is replaced: "Top {0}"
// with "10" gives "Top 10".
std::string Formatted(std::string_view key, const std::string& argument) {
    std::string pattern = ConfigFileMgr::GetContentByKey(key).value_or(std::string(key));
    if (auto at = pattern.find("{0}"); at != std::string::npos) {
        pattern.replace(at, 3, argument);
    }
    return pattern;
}

}  // namespace

void UserInfoView::Start() {
    ShowPage(0);
    InitUserData();
}

void UserInfoView::OnEnable() {
    InitUserData();
    ShowPage(0);
    window_layer::Open(canvasManager());
}

void UserInfoView::OnDisable() {
    window_layer::Close(canvasManager());
}

void UserInfoView::ShowPage(int index) {
    // The order here fixes the page numbers callers pass: 0 data, 1 badges, 2 settings. An unset
    // page is skipped and the others still switch.
    const ObjectRef* pages[] = {&UserInfoLayer, &AchievementLayer, &SettingLayer};
    for (int i = 0; i < 3; ++i) {
        if (engine::GameObject* page = pages[i]->Get()) {
            page->SetActive(i == index);
        }
    }
}

void UserInfoView::ChangeTabBtnState(int index) {
    for (int i = 0; i < int(TabBtns.size()); ++i) {
        // The selected look is child 1: show child 0 exactly when this tab is not chosen.
        ShowLook(TabBtns[std::size_t(i)], i != index);
    }
}

// Marks tab 0 but leaves the pages alone; Start and OnEnable pair it with ShowPage(0).
void UserInfoView::InitUserData() {
    SetLabel(playerLvText, std::to_string(DataManager::lv));
    SetLabel(playerNameText, view_text::PlayerName(ManagerUserInfo::GetStringValueByKey("Name")));
    SetLabel(coinText, BigNumber(DataManager::incomeAll).ToString());
    // Both multipliers act on the number and the units are passed on as they are: 2 with an income
    // boost of 5 and a speed of 1 is given as 10 in the same units.
    BigNumber perSecond(
        DataManager::incomeSec.number * DataManager::buffIncome * DataManager::buffSpeed,
        DataManager::incomeSec.units);
    SetLabel(incomeSecText, perSecond.ToString());
    SetLabel(rankingText, RankView::RankText());
    ChangeTabBtnState(0);
    // Equipment ids count from 0 but IconPath is given id + 1, so id 0 asks for icon 1. A negative
    // id leaves the sprite as it was.
    if (engine::UiImage* image = equipImg1.Get(); image && DataManager::equipmentId1 >= 0) {
        image->SetSprite(
            OtherItemView::IconPath(OtherItemView::RunwayType, DataManager::equipmentId1 + 1));
    }
    if (engine::UiImage* image = equipImg2.Get(); image && DataManager::equipmentId2 >= 0) {
        image->SetSprite(
            OtherItemView::IconPath(OtherItemView::DiscountType, DataManager::equipmentId2 + 1));
    }
}

void UserInfoView::InitGloryData() {
    ChangeTabBtnState(1);
    ShowPage(1);
    int count = 0;
    for (const auto& task : DataManager::taskInfoList) {
        int id = 0;
        try {
            // stoi throws when the id has no leading number or does not fit an int; such a task is
            // passed over.
            id = std::stoi(task->TaskId);
        } catch (const std::exception&) {
            continue;
        }
        // Ids 1872 to 1881 become badges 0 to 9; the check below drops other tasks before they
        // could index outside GolryButtons.
        const int badge = id - FirstRankTask;
        if (badge < 0 || badge >= RankBadgeCount) {
            continue;
        }
        engine::Button* button = GolryButtons[std::size_t(badge)].Get();
        // Beneath each trophy, when the page has room for it, the rank that earns it.
        if (engine::GameObject* caption = button ? button->gameObject().GetChild(2) : nullptr) {
            if (auto* label = caption->GetComponent<engine::Label>()) {
                label->SetText(Formatted("RankTop", std::to_string(task->NeedAchieveNum)));
            }
        }
        // The caption is written before this test, so unclaimed trophies show their rank too.
        if (task->IsGet != 1) {
            continue;
        }
        if (engine::GameObject* mark = button ? button->gameObject().GetChild(1) : nullptr) {
            mark->SetActive(true);
        }
        ++count;
    }
    SetLabel(CollectText, Formatted("CollectGlory", std::to_string(count)));
}

void UserInfoView::SetSound() {
    ChangeTabBtnState(2);
    ShowPage(2);
    InitMusicUIState();
}

void UserInfoView::InitMusicUIState() {
    ShowLook(SoundEffectBtn, ManagerUserInfo::GetIntDataByKey("SoundEffect") == 1);
    const bool music = ManagerUserInfo::GetIntDataByKey("SoundMusic") == 1;
    ShowLook(SoundMusicBtn, music);
    // Opening the settings page also applies the stored choice to the music itself.
    if (music) {
        SoundManager::SoundBGM();
    } else {
        SoundManager::StopBGM();
    }
}

void UserInfoView::SetSoundEffect() {
    // Any stored value but 1 counts as off, so the press then stores 1.
    const bool on = ManagerUserInfo::GetIntDataByKey("SoundEffect") != 1;
    ManagerUserInfo::SetDataByKey("SoundEffect", on ? 1 : 0);
    ShowLook(SoundEffectBtn, on);
}

void UserInfoView::SetSoundMusic() {
    if (ManagerUserInfo::GetIntDataByKey("SoundMusic") == 1) {
        ManagerUserInfo::SetDataByKey("SoundMusic", 0);
        ShowLook(SoundMusicBtn, false);
        SoundManager::StopBGM();
    } else {
        ManagerUserInfo::SetDataByKey("SoundMusic", 1);
        ShowLook(SoundMusicBtn, true);
        SoundManager::SoundBGM();
    }
}

void UserInfoView::CloseCallBack() {
    gameObject().SetActive(false);
}
