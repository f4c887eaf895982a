#include "scene/anim/UnitAwayLook.h"

#include "board/Build.h"

void UnitAwayLook::Update(float) {
    const Build* unit = unit_.Get();
    if (!unit) {
        unit_ = engine::Handle<Build>(GetComponent<Build>());
        unit = unit_.Get();
    }
    // A unit picked up is the player's to place: it looks like itself while held.
    const int away = unit && unit->hasRole && !unit->isOnMove ? 1 : 0;
    if (away == shown_) {
        return;
    }
    shown_ = away;
    if (engine::SpriteRenderer* sprite = dog.Get()) {
        sprite->color = away ? AwayTint : engine::Color{};
    }
    if (engine::GameObject* b = badge.Get(); b && b->activeSelf() != (away == 1)) {
        b->SetActive(away == 1);
    }
}
