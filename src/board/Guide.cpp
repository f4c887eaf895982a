#include "board/Guide.h"

#include <algorithm>
#include <cmath>

#include "board/UIGuideNpc.h"
#include "core/BigNumber.h"
#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"

namespace {

constexpr const char* StepKeys[] = {"NewPlayerStep0", "NewPlayerStep1", "NewPlayerStep2",
                                    "NewPlayerStep3", "NewPlayerStep4"};

int StepKey(int step) {
    return ManagerUserInfo::GetIntDataByKey(StepKeys[step]);
}

/// Where the layer's hand points from, above the quick-buy button (canvas pixels from the
/// bottom left); it bobs by HandBob towards the button.
constexpr float HandAbove = 40;
constexpr float HandBob = 14;
constexpr float HandBobPerSecond = 5;

void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

/// A game event's key: 0 the first time (it is stored as 1 and the event counts), 1 after.
bool FirstTime(int step) {
    if (StepKey(step) != 0) {
        return false;
    }
    ManagerUserInfo::SetDataByKey(StepKeys[step], 1);
    return true;
}

}  // namespace

Guide* Guide::Running(engine::Scene& scene) {
    return scene.FindObjectOfType<Guide>();
}

void Guide::QuickBuyPressed(engine::Scene& scene) {
    // Only a running tutorial counts the press: a finished one finds its key at 1 anyway.
    if (Guide* layer = Running(scene); layer && FirstTime(1)) {
        layer->GuideStep_1();
    }
}

void Guide::UnlockWindowClosed(engine::Scene& scene) {
    if (Guide* layer = Running(scene); layer && layer->waitingForUnlock_ && FirstTime(2)) {
        layer->GuideStep_2();
    }
}

void Guide::RunnerSent(engine::Scene& scene) {
    if (Guide* layer = Running(scene); layer && layer->waitingForRunner_ && FirstTime(3)) {
        layer->GuideStep_3();
    }
}

void Guide::OnEnable() {
    GuideStep_0();
}

void Guide::GuideStep_0() {
    {
        // The reset keys and the starting coins are one save.
        SaveAction action;
        for (int step = 1; step <= 4; ++step) {
            ManagerUserInfo::SetDataByKey(StepKeys[step], 0);
        }
        // The coins are paid once: the mark that they were goes into the same save, so a
        // restart (or a reload of the page) on the first panels does not pay them again.
        if (StepKey(0) == 0 && ManagerUserInfo::GetIntDataByKey(StartCoinsKey) == 0) {
            if (CanvasManager* canvas = canvasManager()) {
                canvas->UpdateCoin("+", BigNumber(StartCoins, 0));
                ManagerUserInfo::SetDataByKey(StartCoinsKey, 1);
            }
        }
    }
    waitingForUnlock_ = waitingForRunner_ = false;
    pointingAtQuickBuy_ = false;
    SetActive(guide.Get(), false);
    ShowMask({});
    ShowPanel(0);
}

void Guide::NpcClicked(int step) {
    if (SoundManager* sound = soundManager()) {
        sound->SoundUIClick();
    }
    switch (step) {
        case 0:
            ShowPanel(1);
            break;
        case 1:
            HidePanels();
            StartSequence(After(PanelDelay, &Guide::GuideStep_1));
            break;
        case 2:
            HidePanels();
            StartSequence(After(PanelDelay, &Guide::GuideStep_2));
            break;
        case 3:
            ShowPanel(4);
            break;
        case 4:
            HidePanels();
            StartSequence(After(PanelDelay, &Guide::GuideStep_3));
            break;
        case 5:
            HidePanels();
            StartSequence(After(PanelDelay, &Guide::GuideStep_4));
            break;
        default:
            break;
    }
}

engine::Sequence Guide::After(float seconds, void (Guide::*step)()) {
    co_await engine::Wait(seconds);
    (this->*step)();
}

void Guide::GuideStep_1() {
    ManagerUserInfo::SetDataByKey(StepKeys[0], 1);
    CanvasManager* canvas = canvasManager();
    engine::GameObject* quickBuy = canvas ? canvas->showBuild.Get() : nullptr;
    if (StepKey(1) != 0) {
        pointingAtQuickBuy_ = false;
        SetActive(guide.Get(), false);
        ShowMask({});
        ShowPanel(2);
        return;
    }
    // The quick-buy button stands in a hole of the mask, and the hand points at it.
    engine::RectTransform* button = quickBuy ? quickBuy->transform().rectTransform() : nullptr;
    if (!button) {
        ShowMask({});
        return;
    }
    ShowMask(button->ScreenRect());
    pointingAtQuickBuy_ = true;
    handClock_ = 0;
    SetActive(guide.Get(), true);
}

void Guide::GuideStep_2() {
    PlaneGameManager* loop = planeGameManager();
    if (StepKey(2) != 0) {
        waitingForUnlock_ = false;
        if (loop) {
            loop->isGuideStep = false;
            // The hand of the merge goes; the next hint waits for its own turn.
            loop->StopGuideAnimation();
        }
        ShowMask({});
        ShowPanel(3);
        return;
    }
    HideMask();
    waitingForUnlock_ = true;
    if (loop) {
        loop->StopGuideAnimation();
        loop->guideTime = PlaneGameManager::guideTimeWait + 1;
    }
}

void Guide::GuideStep_3() {
    PlaneGameManager* loop = planeGameManager();
    if (StepKey(3) != 0) {
        waitingForRunner_ = false;
        if (loop) {
            loop->StopGuideAnimation();
        }
        ShowMask({});
        ShowPanel(5);
        return;
    }
    HideMask();
    waitingForRunner_ = true;
    if (loop) {
        loop->StopGuideAnimation();
        loop->guideTime = PlaneGameManager::guideTimeWait + 1;
    }
}

void Guide::GuideStep_4() {
    {
        SaveAction action;
        ManagerUserInfo::SetDataByKey(StepKeys[4], 1);
        ManagerUserInfo::SetDataByKey("NewPlayer", 1);
    }
    GuideDismiss();
    gameObject().SetActive(false);
}

void Guide::GuideDismiss() {
    NpcDismiss();
    HideMask();
    SetActive(guide.Get(), false);
    pointingAtQuickBuy_ = false;
}

void Guide::NpcDismiss() {
    HidePanels();
}

void Guide::Update(float dt) {
    if (pointingAtQuickBuy_) {
        CanvasManager* canvas = canvasManager();
        engine::GameObject* quickBuy = canvas ? canvas->showBuild.Get() : nullptr;
        engine::GameObject* hand = guide.Get();
        engine::RectTransform* button = quickBuy ? quickBuy->transform().rectTransform() : nullptr;
        engine::RectTransform* handRect = hand ? hand->transform().rectTransform() : nullptr;
        if (button && handRect) {
            handClock_ += dt;
            const engine::Rect r = button->ScreenRect();
            const float bob = HandBob * (0.5f + 0.5f * std::sin(handClock_ * HandBobPerSecond));
            // The fingertip (the hand's pivot) touches the button's top edge from above.
            handRect->SetAnchors({0, 0}, {0, 0});
            handRect->SetAnchoredPosition(
                {r.x + r.width * 0.5f,
                 float(engine::Screen::height) - r.y - r.height * 0.35f + HandAbove - bob});
        }
    }
}

int Guide::ShownPanel() const {
    for (int i = 0; i < PanelCount; ++i) {
        const UIGuideNpc* panel = npc[i].Get();
        if (panel && panel->gameObject().activeSelf()) {
            return i;
        }
    }
    return -1;
}

std::string Guide::Stage() const {
    if (ShownPanel() >= 0) {
        return "panel";
    }
    if (pointingAtQuickBuy_) {
        return "buy";
    }
    if (waitingForUnlock_) {
        return "merge";
    }
    if (waitingForRunner_) {
        return "track";
    }
    return "wait";
}

void Guide::ShowPanel(int index) {
    for (int i = 0; i < PanelCount; ++i) {
        if (UIGuideNpc* panel = npc[i].Get()) {
            SetActive(&panel->gameObject(), i == index);
        }
    }
}

void Guide::HidePanels() {
    ShowPanel(-1);
}

void Guide::ShowMask(engine::Rect hole) {
    SetActive(maskUI.Get(), true);
    const float w = float(engine::Screen::width), h = float(engine::Screen::height);
    // Screen rectangles run down from the top; the parts are placed from the bottom left.
    const float top = hole.y, bottom = hole.y + hole.height;
    const float left = hole.x, right = hole.x + hole.width;
    const engine::Rect parts[4] = {
        {0, h - top, w, top},                         // above the hole
        {0, 0, w, h - bottom},                        // below it
        {0, h - bottom, left, hole.height},           // left of it
        {right, h - bottom, w - right, hole.height},  // right of it
    };
    for (int i = 0; i < 4; ++i) {
        if (engine::RectTransform* part = maskParts[i].Get()) {
            part->SetAnchors({0, 0}, {0, 0});
            part->SetPivot({0, 0});
            part->SetAnchoredPosition({parts[i].x, parts[i].y});
            part->SetSizeDelta({std::max(parts[i].width, 0.0f), std::max(parts[i].height, 0.0f)});
        }
    }
}

void Guide::HideMask() {
    SetActive(maskUI.Get(), false);
}
