#include "scene/anim/UnitLift.h"

#include <cmath>

#include "board/Build.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"

namespace {

/// A unit this far above or below its resting height is not resting.
constexpr float Settled = 0.05f;

}  // namespace

void UnitLift::Start() {
    if (engine::GameObject* picture = model.Get()) {
        modelRest_ = picture->transform().localPosition();
        modelScale_ = picture->transform().localScale();
        if (auto* renderer = picture->GetComponent<engine::SpriteRenderer>()) {
            restOrder_ = renderer->sortingOrder;
        }
    }
    if (engine::GameObject* mark = shadow.Get()) {
        mark->SetActive(false);
    }
}

void UnitLift::LateUpdate(float) {
    engine::GameObject* picture = model.Get();
    Build* unit = GetComponent<Build>();
    engine::Transform* block = transform().parent();
    if (!picture || !unit || !block) {
        return;
    }
    // Where the unit rests on its block now: the block may have moved since the unit came.
    const engine::Vector3 rest = block->TransformPoint(unit->m_Origin);
    const engine::Vector3 here = transform().position();
    const float above = here.y - rest.y;
    if (std::fabs(above) <= Settled) {
        Rest(*picture);
        return;
    }
    // Raised for its contacts, or lowered for the one frame of being set down: the dog keeps to
    // its resting height over the spot it is above, a little higher while raised.
    const bool raised = above > 0;
    const float height = raised ? PictureLift : 0;
    engine::Vector3 at = transform().TransformPoint(modelRest_);
    at.y += height - above;
    picture->transform().SetPosition(at);
    displaced_ = true;
    if (raised != lifted_) {
        lifted_ = raised;
        picture->transform().SetLocalScale(raised ? modelScale_ * PictureGrow : modelScale_);
        if (auto* renderer = picture->GetComponent<engine::SpriteRenderer>()) {
            renderer->sortingOrder = raised ? liftedOrder : restOrder_;
        }
    }
    if (engine::GameObject* mark = shadow.Get()) {
        mark->SetActive(raised);
        if (raised) {
            mark->transform().SetPosition({here.x, block->position().y, here.z});
        }
    }
}

void UnitLift::Rest(engine::GameObject& picture) {
    if (!displaced_) {
        return;
    }
    displaced_ = false;
    lifted_ = false;
    picture.transform().SetLocalPosition(modelRest_);
    picture.transform().SetLocalScale(modelScale_);
    if (auto* renderer = picture.GetComponent<engine::SpriteRenderer>()) {
        renderer->sortingOrder = restOrder_;
    }
    if (engine::GameObject* mark = shadow.Get()) {
        mark->SetActive(false);
    }
}
