/*
 * Shows the newest unit level as a merge picture and decides what the player sees after it.
 * Activating the window resets its flags, InitView then fills it and creates the icons, and
 * InitLvUp may queue a level-up. Dismiss shows that level-up and switches the window off, which
 * leads through OnDisable to the clean-up and to a feature notice or a rating notice. isShowCon
 * and isShowLvUp carry that choice between the steps, so the window has to be active before
 * InitView or InitLvUp runs.
 */
#include "ui/BuildingUnlockVIew.h"

#include <string>

#include "board/Guide.h"
#include "core/GlobalKeyValue.h"
#include "game/DataManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/Services.h"
#include "ui/BuildIcon.h"
#include "ui/CanvasManager.h"
#include "ui/LevelUpView.h"
#include "ui/ViewText.h"
#include "ui/WindowLayer.h"

namespace {

// Accepts null, so results of GetChild and FindChild can be passed in unchecked; a missing part is
// skipped.
void SetSize(engine::GameObject* object, engine::Vector2 size) {
    if (auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr) {
        rect->SetSizeDelta(size);
    }
}

/// A store rating may be asked for now: the platform has the service and it allows it.
bool CanAskForRating() {
    // The order matters: && stops at the first false, so Get is not reached without a registered
    // service.
    return !CanvasManager::IsRatingDisabled() &&
           platform::Services::Has<platform::IStoreReview>() &&
           platform::Services::Get<platform::IStoreReview>().CanRequest();
}

}  // namespace

void BuildingUnlockVIew::OnEnable() {
    window_layer::Open(canvasManager());
    uplv = 1;
    upNb = upNp = isShowLvUp = isShowCon = false;
}

void BuildingUnlockVIew::InitView(int level) {
    buildConfigInfo = GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build" + std::to_string(level));
    view_text::SetLabel(name, view_text::Localized("Building" + std::to_string(level)));
    if (auto* bar = progressSpeed.Get()) {
        bar->SetFillAmount(GlobalKeyValue::GetFloatDataByKey(buildConfigInfo, "Speed", 0));
    }
    if (auto* bar = progressIncome.Get()) {
        bar->SetFillAmount(GlobalKeyValue::GetFloatDataByKey(buildConfigInfo, "Earnings", 0));
    }

    DestroyIcons();
    engine::GameObject* holder = iconHolder.Get();
    if (!holder) {
        holder = &gameObject();
    }
    constexpr float CenterX = -162;
    struct IconPlace {
        engine::Handle<engine::GameObject>* ref;
        int level;
        float x;
        const char* part;
    };
    // Level 5, for example, puts two level 4 icons at x -300 and 0 and the level 5 icon at -162,
    // where they meet.
    const IconPlace places[] = {{&left, level - 1, -300, "left"},
                                {&right, level - 1, 0, "right"},
                                {&center, level, CenterX, "center"}};
    for (const IconPlace& place : places) {
        // Level 1 has no level below it, so its merging icons show level 1 too instead of asking
        // for BICON0.
        const int shown = std::max(1, place.level);
        engine::GameObject& icon =
            scene().Instantiate("Prefabs/BuildIcon/BICON" + std::to_string(shown), holder);
        icon.transform().SetLocalPosition({place.x, 148, -200});
        icon.transform().SetLocalScale({1, 1, 1});
        if (engine::GameObject* first = icon.GetChild(0)) {
            SetSize(first, {150, 150});
            SetSize(first->GetChild(0), {50, 50});
        }
        // The picture of the dog grows with the frame.
        SetSize(icon.FindChild("RawImage"), {140, 140});
        SetSize(&icon, {150, 150});
        auto* animator = icon.GetComponent<engine::Animator>();
        if (!animator) {
            animator = &icon.AddComponent<engine::Animator>();
        }
        animator->SetBool(place.part, true);
        auto& motion = icon.AddComponent<BuildIcon>();
        motion.meetX = CenterX;
        *place.ref = engine::Handle<engine::GameObject>(&icon);
    }
    if (engine::GameObject* newest = center.Get()) {
        // Has to follow the loop, which sets each scale to 1; at 0 the new icon stays unseen until
        // it grows in.
        newest->transform().SetLocalScale({0, 0, 0});
        // The new dog draws above the two it came from: it is the last of the icons.
        newest->transform().SetAsLastSibling();
    }

    // Tests the stored highest level, not the argument, so DataManager must already hold the new
    // level.
    if (DataManager::getMaxBuildLv == 8 || DataManager::getMaxBuildLv == 10) {
        isShowCon = true;
    }
}

void BuildingUnlockVIew::InitLvUp(int lv, bool newB, bool newP) {
    uplv = lv;
    upNb = newB;
    upNp = newP;
    isShowLvUp = true;
}

void BuildingUnlockVIew::ShowLvUp() {
    if (!isShowLvUp) {
        return;
    }
    CanvasManager* canvas = canvasManager();
    engine::GameObject* window = canvas ? canvas->lvUpView.Get() : nullptr;
    if (!window) {
        return;
    }
    window->SetActive(true);
    if (auto* view = window->GetComponent<LevelUpView>()) {
        view->InitView(DataManager::lv, upNb, upNp, isShowCon);
    }
}

// The level-up comes first; isShowLvUp stays set afterwards because OnDisable still reads it.
void BuildingUnlockVIew::Dismiss() {
    ShowLvUp();
    gameObject().SetActive(false);
}

void BuildingUnlockVIew::OnDisable() {
    // An object queued for destruction opens no follow-up window and leaves the tutorial where it
    // is.
    if (gameObject().IsDestroyQueued()) {
        return;
    }
    CanvasManager* canvas = canvasManager();
    if (canvas) {
        window_layer::Close(canvas);
    }
    DestroyIcons();
    if (!canvas) {
        return;
    }
    // ShowLvUp hands isShowCon to LevelUpView, so with a level-up queued the notice is not
    // repeated here. At highest level 8 that case enters this branch, but 8 is neither 6 nor above
    // 10, so nothing more opens.
    if (!isShowCon || isShowLvUp) {
        const int highest = DataManager::getMaxBuildLv;
        if ((highest == 6 || highest > 10) && CanAskForRating()) {
            // The callback runs later, when the notice closes, so it holds a handle and checks
            // that the canvas still exists.
            engine::Handle<CanvasManager> hub(canvas);
            canvas->ShowCongratulationViewWithIcon(
                "Sprites/Congratulation_3", view_text::Localized("RateGetDiamond20"), 180, 150,
                false, [hub](int type) {
                    if (CanvasManager* c = hub.Get()) {
                        c->CongratulationViewDisableActionBack(type);
                    }
                });
        }
    } else {
        ShowFeatureUnlockNotice(*canvas);
    }
    // Closing the first new dog's window takes the tutorial on from the merge.
    Guide::UnlockWindowClosed(scene());
}

void BuildingUnlockVIew::DestroyIcons() {
    for (auto* ref : {&left, &right, &center}) {
        if (engine::GameObject* icon = ref->Get()) {
            scene().Destroy(*icon);
        }
        *ref = {};
    }
}
