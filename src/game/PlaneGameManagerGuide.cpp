// The tutorial's start and the board hand of the main loop.

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Build.h"
#include "board/Guide.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "ui/CanvasManager.h"

namespace {

/// World units a second the hand travels.
constexpr float HandSpeed = 40;
/// The hand points at a dog's body, this far above the point the dog stands on.
constexpr engine::Vector3 DogBody{0, 6, 0};
/// The three waits of the hand's tap: shown at its goal, hidden back at its start, tapping.
constexpr float ReturnSeconds[3] = {0.3f, 0.3f, 0.4f};
/// Seconds the tap ring grows and fades.
constexpr float TapSeconds = 0.45f;

void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

/// The unit standing idle on a block that holds one in its record, or nullptr.
Build* IdleUnit(Block& block) {
    if (block.info.BuildLv == 0 || block.info.BuildState != 0) {
        return nullptr;
    }
    for (const auto& child : block.gameObject().children()) {
        // The tag first: the block's other children (its floor, its frame) are no units.
        if (!child->CompareTag("Build") || child->IsDestroyQueued()) {
            continue;
        }
        if (Build* unit = child->GetComponent<Build>()) {
            return unit;
        }
    }
    return nullptr;
}

}  // namespace

void PlaneGameManager::GamePlayGuide() {
    if (engine::GameObject* gate = scene().FindWithTag("Start")) {
        startPos = gate->transform().position() + DogBody;
    }
    CanvasManager* canvas = canvasManager();
    engine::GameObject* layer = canvas ? canvas->GuideLayer.Get() : nullptr;
    if (ManagerUserInfo::GetIntDataByKey("NewPlayer") == 0) {
        isGuideStep = true;
        // Its activation starts the first panel.
        SetActive(layer, true);
    } else {
        isGuideStep = false;
        SetActive(layer, false);
    }
}

void PlaneGameManager::ShowGuideAnimation() {
    BlocksManager* board = blocksManager();
    if (!board) {
        return;
    }
    const bool mergeMode = DataManager::roleNum >= DataManager::roleMaxNum || isGuideStep;
    // With nothing to show this runs every frame, so each block is looked at once: the idle
    // units in board order, then the pairs among them. The list is kept between frames.
    struct Idle {
        Build* unit;
        int level;
    };
    static std::vector<Idle> idle;
    idle.clear();
    for (int i = 0; i < int(board->Blocks.size()); ++i) {
        Block* block = board->BlockAt(i);
        if (Build* unit = block ? IdleUnit(*block) : nullptr) {
            idle.push_back({unit, block->info.BuildLv});
        }
    }
    bool found = false;
    for (std::size_t i = 0; i < idle.size(); ++i) {
        if (!mergeMode) {
            guideVector = idle[i].unit->transform().position() + DogBody;
            found = true;
            break;
        }
        // The last pair found is the one shown.
        for (std::size_t j = i + 1; j < idle.size(); ++j) {
            if (idle[j].level == idle[i].level) {
                guideVector = idle[i].unit->transform().position() + DogBody;
                targetPos = idle[j].unit->transform().position() + DogBody;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        return;  // tried again next frame
    }
    guideAt_ = guideVector;
    SetActive(guide.Get(), true);
    guideStart = true;
    GuideReturen();
}

void PlaneGameManager::GuideReturen() {
    guideReturnPhase_ = 1;
    guideReturnLeft_ = ReturnSeconds[0];
}

void PlaneGameManager::StopGuideAnimation() {
    guideStart = false;
    guideTime = 0;
    isGuideShow = false;
    guideReturnPhase_ = 0;
    guideTapAge_ = -1;
    SetActive(guide.Get(), false);
}

void PlaneGameManager::StepGuideHand(float dt) {
    guideTime += dt;
    if (!guideStart) {
        if (guideTime >= guideTimeWait) {
            ShowGuideAnimation();
        } else {
            isGuideShow = false;
        }
    }

    if (guideReturnPhase_ > 0) {
        guideReturnLeft_ -= dt;
        if (guideReturnLeft_ <= 0) {
            switch (guideReturnPhase_) {
                case 1:
                    SetActive(guide.Get(), false);
                    isGuideShow = false;
                    guideAt_ = guideVector;
                    break;
                case 2:
                    SetActive(guide.Get(), true);
                    if (guideTapAge_ < 0) {
                        guideTapAge_ = 0;
                    }
                    break;
                default:
                    isGuideShow = true;
                    break;
            }
            guideReturnPhase_ = guideReturnPhase_ < 3 ? guideReturnPhase_ + 1 : 0;
            if (guideReturnPhase_ > 0) {
                guideReturnLeft_ = ReturnSeconds[guideReturnPhase_ - 1];
            }
        }
    }

    if (isGuideShow) {
        const bool mergeMode = DataManager::roleNum >= DataManager::roleMaxNum || isGuideStep;
        const engine::Vector3 goal = mergeMode ? targetPos : startPos;
        const engine::Vector3 towards = goal - guideAt_;
        const float distance = towards.Magnitude();
        const float step = HandSpeed * dt;
        if (distance <= step) {
            guideAt_ = goal;
            if (guideReturnPhase_ == 0) {
                GuideReturen();
            }
        } else {
            guideAt_ = guideAt_ + towards * (step / distance);
        }
    }
    if (guideTapAge_ >= 0) {
        guideTapAge_ += dt;
        if (guideTapAge_ > TapSeconds) {
            guideTapAge_ = -1;
        }
    }
    PlaceGuideHand();
}

void PlaneGameManager::PlaceGuideHand() {
    engine::GameObject* hand = guide.Get();
    if (!hand || !hand->activeSelf()) {
        return;
    }
    CanvasManager* canvas = canvasManager();
    // A window or a tutorial panel in front hides the hand; it goes on underneath.
    const bool covered = (canvas && canvas->isUILayer) ||
                         (Guide::Running(scene()) && Guide::Running(scene())->ShownPanel() >= 0);
    engine::Camera* camera = scene().MainCamera();
    engine::RectTransform* rect = hand->transform().rectTransform();
    const engine::Vector3 at = camera ? camera->WorldToScreenPoint(guideAt_) : engine::Vector3{};
    const bool visible = !covered && camera && rect && at.z > camera->nearClip;
    if (engine::GameObject* picture = hand->FindChild("Picture")) {
        SetActive(picture, visible);
    }
    if (engine::GameObject* ring = guideClickedEffect.Get()) {
        SetActive(ring, visible && guideTapAge_ >= 0);
        if (guideTapAge_ >= 0) {
            const float t = guideTapAge_ / TapSeconds;
            const float s = 0.4f + 0.9f * t;
            ring->transform().SetLocalScale({s, s, 1});
        }
    }
    if (!visible) {
        return;
    }
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition({at.x, float(engine::Screen::height) - at.y});
}
