/*
 * Sets up a unit a frame after it was placed and keeps its look in step with its runner. Start
 * relies on info and isInit having been filled in by whoever made the unit, then calls
 * InitBuildingData, which may start the timed arrival effect. That effect is a child of the block,
 * so arrivalShown_ remembers it for OnDestroy to hide.
 */
#include "board/Build.h"

#include <string>

#include "board/Block.h"
#include "core/GlobalKeyValue.h"
#include "platform/engine/Animator.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

/// The block template's third child is its arrival effect.
constexpr std::size_t ArrivalEffectChild = 2;

engine::Animator* ModelAnimator(const engine::GameObject& unit) {
    return unit.GetComponentInChildren<engine::Animator>(true);
}

}  // namespace

void Build::Start() {
    transform().SetLocalPosition(localPosition);
    InitBuildingData();
    // A sleeping body marks a unit at rest: Merge refuses to run on one, and only a press wakes
    // it.
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->Sleep();
    }
    m_Origin = localPosition;
    m_OriginPosition = transform().position();
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        box->SetCenter(ColliderCenter);
        box->SetSize(ColliderSize);
        box->SetTrigger(true);
    }
    if (auto* animator = ModelAnimator(gameObject())) {
        animator->Play(info.BuildState == 1 ? "Run" : "Idle");
    }
}

void Build::InitBuildingData() {
    buildInfo = GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build" + std::to_string(level));
    exp = GlobalKeyValue::GetIntDataByKey(buildInfo, "MergeExp", 0);
    // Units made by a purchase or a merge get past this; their effect shows from 1 to 2.5 seconds
    // after the call.
    if (isInit) {
        return;
    }
    engine::GameObject* block = gameObject().parent();
    engine::GameObject* effect = block ? block->GetChild(ArrivalEffectChild) : nullptr;
    if (effect) {
        StartSequence(ShowMergeEffect(engine::Handle<engine::GameObject>(effect), 1.5f, 1));
    }
}

engine::Sequence Build::ShowMergeEffect(engine::Handle<engine::GameObject> effec, float sec,
                                        float delay) {
    co_await engine::Wait(delay);
    if (auto* effect = effec.Get()) {
        effect->SetActive(true);
        arrivalShown_ = effec;
    }
    co_await engine::Wait(sec);
    if (auto* effect = effec.Get()) {
        effect->SetActive(false);
    }
    // Once the effect is over the unit must let go of it, or its later destruction could hide the
    // effect of another unit newly placed on that block.
    arrivalShown_.Reset();
}

void Build::OnDestroy() {
    if (engine::GameObject* effect = arrivalShown_.Get()) {
        effect->SetActive(false);
    }
}

void Build::ChangeShared() {
    if (auto* animator = ModelAnimator(gameObject())) {
        animator->Play(hasRole ? "Run" : "Idle");
    }
    engine::GameObject* blockObject = gameObject().parent();
    Block* block = blockObject ? blockObject->GetComponent<Block>() : nullptr;
    engine::GameObject* ground = block ? block->ground.Get() : nullptr;
    if (!ground) {
        return;
    }
    if (auto* floor = ground->GetComponent<engine::SpriteRenderer>()) {
        const engine::Sprite* look = hasRole ? n : m;
        // Without a sprite for the current state the floor keeps the one it has.
        if (look) {
            floor->sprite = look;
        }
    }
}
