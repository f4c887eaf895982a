#include "ui/LevelUpView.h"

#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/ViewText.h"

void ShowFeatureUnlockNotice(CanvasManager& canvas) {
    if (DataManager::getMaxBuildLv == 8) {
        canvas.ShowCongratulationViewWithIcon("Sprites/daily", view_text::Localized("UnlockQuest"),
                                              100, 100, false, nullptr);
    } else if (DataManager::getMaxBuildLv == 10) {
        canvas.ShowCongratulationViewWithIcon("Sprites/tp1", view_text::Localized("UnlockBoosts"),
                                              100, 100, false, nullptr);
    }
}

void LevelUpView::OnEnable() {
    isShowCon = false;
    if (SoundManager* sound = soundManager()) {
        sound->SoundLevelUp();
    }
    level = 1;
}

void LevelUpView::InitView(int lv, bool newbolck, bool newpath, bool showCon) {
    level = lv;
    isShowCon = showCon;
    const int ten = (lv / 10) * 10;
    for (std::size_t k = 0; k < lvReward.size(); ++k) {
        if (engine::GameObject* slot = lvReward[k].Get()) {
            if (engine::GameObject* label = slot->GetChild(1)) {
                if (auto* text = label->GetComponent<engine::Label>()) {
                    text->SetText("Lv." + std::to_string(ten + rlv[k]));
                }
            }
        }
    }
    view_text::SetLabel(lvText, std::to_string(DataManager::lv));
    const int L = DataManager::lv;
    if (auto* bar = progress.Get()) {
        bar->SetFillAmount(float(L) / float(L - L % 10 + 10));
    }
    // The window promises only what this level brought to the board.
    view_text::SetShown(reawrdBlock, newbolck);
    view_text::SetShown(reawrdPath, newpath);
    RefreshSlots();
}

void LevelUpView::GetReward(int i) {
    if (i < 0 || i >= int(rlv.size())) {
        return;
    }
    const int m = Milestone(i);
    // A nonzero key means taken, so a repeated tap ends here.
    if (DataManager::lv < m || i == 0 || ManagerUserInfo::GetIntDataByKey(RewardKey(m)) != 0) {
        return;
    }
    {
        // The taken mark and the diamonds are saved as one: a kill in between pays neither.
        SaveAction action;
        ManagerUserInfo::SetDataByKey(RewardKey(m), 1);
        if (CanvasManager* canvas = canvasManager()) {
            canvas->UpdateDiamond("+", BigNumber(MilestoneDiamonds, 1));
            canvas->ShowDiamondAnimation();
        }
    }
    if (SoundManager* sound = soundManager()) {
        sound->SoundRewardClaim();
    }
    RefreshSlots();
}

// Leans on GetReward to turn away slots that are taken, unreached or without pay. With 25 as both
// the shown and the player's level and nothing taken, it claims 23 and 25 for 6 diamonds and
// leaves 30.
void LevelUpView::GetAllReward() {
    for (int i = 0; i < int(rlv.size()); ++i) {
        GetReward(i);
    }
}

void LevelUpView::ClaimAndClose() {
    GetAllReward();
    Dismiss();
}

void LevelUpView::OnDisabel() {
    if (!isShowCon) {
        return;
    }
    // Cleared before the notice, so a second call shows nothing.
    isShowCon = false;
    if (CanvasManager* canvas = canvasManager()) {
        ShowFeatureUnlockNotice(*canvas);
    }
}

void LevelUpView::Dismiss() {
    gameObject().SetActive(false);
    OnDisabel();
}

void LevelUpView::RefreshSlots() {
    bool anyReady = false;
    for (std::size_t k = 0; k < lvReward.size(); ++k) {
        engine::GameObject* slot = lvReward[k].Get();
        if (!slot) {
            continue;
        }
        const int m = Milestone(int(k));
        const bool pays = k != 0;
        const bool taken = pays && ManagerUserInfo::GetIntDataByKey(RewardKey(m)) != 0;
        const bool ready = pays && !taken && DataManager::lv >= m;
        anyReady = anyReady || ready;
        if (engine::GameObject* mark = slot->GetChild(2)) {
            if (mark->activeSelf() != taken) {
                mark->SetActive(taken);
            }
        }
        if (auto* face = slot->GetComponent<engine::UiImage>()) {
            // A slot that can be taken now glows gold; one still ahead or without pay is grey.
            face->SetColor(ready ? engine::Color{1, 0.86f, 0.4f, 1}
                                 : engine::Color{0.86f, 0.84f, 0.8f, 1});
        }
    }
    view_text::SetLabel(claimText, view_text::Localized(anyReady ? "Claim" : "Continue"));
}
