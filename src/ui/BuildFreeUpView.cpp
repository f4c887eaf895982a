/*
 * Offers a higher-level unit in place of the one the player chose to buy, for diamonds or a
 * rewarded video. The window is activated first, which resets it, and InitData then hands it the
 * pending purchase. Taking the offer leads to GetNextLvBuilding, while closing the window leaves
 * OnDisable to buy the chosen unit; `isGet` keeps the two from both happening in one opening.
 */
#include "ui/BuildFreeUpView.h"

#include <string>

#include "board/BlocksManager.h"
#include "core/ConfigFileMgr.h"
#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/ShopManager.h"

namespace {

std::string BuildingName(int level) {
    std::string key = "Building" + std::to_string(level);
    return ConfigFileMgr::GetContentByKey(key).value_or(key);
}

void SetLabel(const engine::Handle<engine::Label>& label, std::string_view text) {
    if (auto* l = label.Get()) {
        l->SetText(text);
    }
}

}  // namespace

void BuildFreeUpView::OnEnable() {
    isGet = false;
    if (auto* button = buyBtn.Get()) {
        button->interactable = true;
    }
    // Wipes the purchase of the last opening. InitData therefore has to run after activation, or
    // its model and price would be lost here.
    buildLv = 1;
    upLv = 0;
    buyNum = 0;
    payType = 0;
    buildModel.reset();
    priceBigNumber = BigNumber();
    priceDiamond = BigNumber(5, 1);
    // A ShowIcons sequence compares this number after each wait, so one left over from an earlier
    // opening stops instead of adding its icons to the new one.
    ++opening_;
    // The callbacks hold a handle rather than `this`, so a video result that arrives after the
    // view is gone finds no view and does nothing.
    engine::Handle<BuildFreeUpView> self(this);
    adSubscription_ = RewardedAdEvents::Subscribe(
        [self] {
            if (BuildFreeUpView* view = self.Get()) {
                view->OnRewardedAdCompleted();
            }
        },
        [self] {
            if (BuildFreeUpView* view = self.Get()) {
                view->OnRewardedAdSkipped();
            }
        });
}

void BuildFreeUpView::OnDisable() {
    DestroyIcons();
    adSubscription_.Reset();
    // The window goes with its scene: that is no choice of the player's.
    if (gameObject().IsDestroyQueued()) {
        return;
    }
    // Closing without the upgrade still buys the chosen unit at its own level. Before InitData has
    // run there is no model, and nothing is bought.
    if (!isGet && buildModel) {
        isGet = true;
        if (BlocksManager* board = blocksManager()) {
            board->CreatBuildingByCoin(priceBigNumber, *buildModel, buildLv, payType);
        }
    }
}

void BuildFreeUpView::InitData(int blv, int ulv, int bnum, std::shared_ptr<ModelBuild> bmodel,
                               BigNumber pb, int ptype) {
    buildLv = blv;
    upLv = ulv;
    buyNum = bnum;
    buildModel = std::move(bmodel);
    priceBigNumber = pb;
    payType = ptype;
    SetLabel(curText, BuildingName(blv));
    // `ulv` is a number of levels to add: a chosen level 5 with `ulv` 2 shows the names of levels
    // 5 and 7.
    SetLabel(nextText, BuildingName(blv + ulv));
    // Clears the slots and stops a sequence still waiting, so a second call in the same opening
    // does not show the icons twice.
    DestroyIcons();
    StopAllSequences();
    StartSequence(ShowIcons());
}

engine::Sequence BuildFreeUpView::ShowIcons() {
    const int opening = opening_;
    co_await engine::Wait(0.5f);
    if (opening != opening_) {
        co_return;
    }
    if (engine::GameObject* slot = cur.Get()) {
        scene().Instantiate("Prefabs/BuildIcon/BICON" + std::to_string(buildLv), slot);
    }
    co_await engine::Wait(0.2f);
    if (opening != opening_) {
        co_return;
    }
    if (engine::GameObject* slot = next.Get()) {
        engine::GameObject& icon =
            scene().Instantiate("Prefabs/BuildIcon/BICON" + std::to_string(buildLv + upLv), slot);
        // The offered unit stands in front of the chosen one.
        icon.transform().SetAsLastSibling();
    }
}

void BuildFreeUpView::DestroyIcons() {
    for (const ObjectRef& slot : {cur, next}) {
        if (engine::GameObject* holder = slot.Get()) {
            // Counting upwards relies on Destroy leaving the children in place until later; if
            // they left at once, every second one would be skipped.
            for (std::size_t i = 0; i < holder->childCount(); ++i) {
                scene().Destroy(holder->GetChild(i));
            }
        }
    }
}

void BuildFreeUpView::BtnBuyCallBack() {
    // The diamonds paid and the upgraded unit are saved as one.
    SaveAction action;
    CanvasManager* canvas = canvasManager();
    BigNumber diamonds = DataManager::diamond;
    SoundManager* sound = soundManager();
    if (diamonds.IsBiggerThan(priceDiamond)) {
        if (sound) {
            sound->SoundPayCash();
        }
        if (canvas) {
            canvas->UpdateDiamond("-", priceDiamond);
        }
        GetNextLvBuilding();
        return;
    }
    if (sound) {
        sound->SoundUIClick();
    }
    // The window stays open behind the store and `isGet` stays false, so the offer can still be
    // taken or closed afterwards.
    if (engine::GameObject* store = canvas ? canvas->diamondStore.Get() : nullptr) {
        store->SetActive(true);
    }
}

// Only starts the video; the result comes back through the subscription made in OnEnable.
void BuildFreeUpView::AdBtnClicked() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->ShowRewardAd();
    }
}

void BuildFreeUpView::OnRewardedAdCompleted() {
    // The daily video task ("1901") counts here once the daily tasks exist.
    GetNextLvBuilding();
    PlaneGameManager::isAd = false;
}

// A skipped video grants nothing and leaves the window open, so the player can try again, pay or
// close.
void BuildFreeUpView::OnRewardedAdSkipped() {
    PlaneGameManager::isAd = false;
}

void BuildFreeUpView::GetNextLvBuilding() {
    if (isGet) {
        return;
    }
    if (auto* button = buyBtn.Get()) {
        button->interactable = false;
    }
    if (SoundManager* sound = soundManager()) {
        sound->SoundRewardClaim();
    }
    // Levels count from 1 and the list from 0: level 5 raised by 2 is level 7, read at index 6.
    // The range check keeps the index inside the list.
    const int level = buildLv + upLv;
    std::shared_ptr<ModelBuild> record;
    if (level >= 1 && level <= int(DataManager::buildInfoList.size())) {
        record = std::dynamic_pointer_cast<ModelBuild>(DataManager::buildInfoList[level - 1]);
    }
    if (record) {
        if (BlocksManager* board = blocksManager()) {
            // The coin price passed on is still that of the chosen unit; the diamonds or the video
            // cover the extra levels.
            buyNum += board->CreatBuildingByCoin(priceBigNumber, *record, record->BuildLv, payType);
        }
    }
    // Has to be set before the window is deactivated below: that runs OnDisable, which would
    // otherwise buy the chosen unit as well.
    isGet = true;
    if (engine::GameObject* panel = shop.Get()) {
        if (auto* manager = panel->GetComponent<ShopManager>()) {
            manager->CloseCallBack();
        }
        panel->SetActive(false);
    }
    gameObject().SetActive(false);
}

// Leaves `isGet` as it is, so declining the offer this way lets OnDisable complete the original
// purchase.
void BuildFreeUpView::CloseCallBack() {
    gameObject().SetActive(false);
}
