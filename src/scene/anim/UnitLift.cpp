#include "scene/anim/UnitLift.h"

#include <cmath>
#include <cstdint>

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

Build* UnitLift::unit() const {
    if (Build* kept = unit_.Get()) {
        return kept;
    }
    unit_ = engine::Handle<Build>(GetComponent<Build>());
    return unit_.Get();
}

void UnitLift::LateUpdate(float) {
    engine::GameObject* picture = model.Get();
    Build* unit = this->unit();
    engine::Transform& self = transform();
    engine::Transform* block = self.parent();
    if (!picture || !unit || !block) {
        return;
    }
    if (restSeen_ && !displaced_ && self.worldKept() && self.worldChanges() == restChanges_ &&
        block == restBlock_ && SameBits(unit->m_Origin, restOrigin_)) {
        return;
    }
    restSeen_ = false;
    // Where the unit rests on its block now: the block may have moved since the unit came.
    const engine::Vector3 rest = block->TransformPoint(unit->m_Origin);
    const engine::Vector3 here = self.position();
    const float above = here.y - rest.y;
    if (std::fabs(above) <= Settled) {
        Rest(*picture);
        // A kept matrix implies kept matrices all the way up: while the unit's is not dropped,
        // neither is its block's, so both places stay as they are now.
        restSeen_ = self.worldKept();
        restChanges_ = self.worldChanges();
        restBlock_ = block;
        restOrigin_ = unit->m_Origin;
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
