#include "platform/engine/EventSystem.h"

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Label.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/UiImage.h"

namespace engine {

namespace {

void SendDown(GameObject& target) {
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        target.components()[i]->OnPointerDown();
    }
}

void SendUp(GameObject& target) {
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        target.components()[i]->OnPointerUp();
    }
}

}  // namespace

GameObject* EventSystem::RaycastUi(Vector2 screen) {
    lists_.CollectUi(scene_, items_);
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const Graphic* graphic = it->image ? static_cast<const Graphic*>(it->image)
                                           : static_cast<const Graphic*>(it->label);
        if (!graphic || !graphic->raycastTarget) {
            continue;
        }
        if (it->clipped && !it->clip.Contains(screen)) {
            continue;
        }
        if (it->screenRect.Contains(screen)) {
            return it->object;
        }
    }
    return nullptr;
}

BoxCollider* EventSystem::RaycastWorld(Vector2 screen) const {
    const Camera* camera = scene_.MainCamera();
    if (!camera) {
        return nullptr;
    }
    Vector3 origin, direction;
    camera->ScreenPointToRay(screen, origin, direction);
    return scene_.physics().Raycast(origin, direction);
}

GameObject* EventSystem::Bubble(GameObject* hit) const {
    for (GameObject* o = hit; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->enabled() && c->HandlesPointer()) {
                return o;
            }
        }
    }
    return nullptr;
}

void EventSystem::Dispatch(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::Move:
            Move(event.screen);
            break;
        case PointerEvent::Kind::Press:
            Press(event.screen);
            break;
        case PointerEvent::Kind::Release:
            Release(event.screen);
            break;
        case PointerEvent::Kind::Wheel: {
            Input::pointerPosition = event.screen;
            GameObject* hit = RaycastUi(event.screen);
            ScrollView* view = hit ? hit->GetComponentInParent<ScrollView>() : nullptr;
            if (view) {
                view->ScrollWheel(event.wheelY);
            }
            break;
        }
    }
}

void EventSystem::Press(Vector2 at) {
    Move(at);
    Input::primaryHeld = true;
    Input::primaryPressedThisFrame = true;
    pressAt_ = lastAt_ = at;
    dragging_ = false;
    pressed_.Reset();
    dragView_.Reset();
    if (GameObject* hit = RaycastUi(at)) {
        pressedUi_ = true;
        clickEligible_ = true;
        dragView_ = hit->GetComponentInParent<ScrollView>();
        GameObject* target = Bubble(hit);
        if (target) {
            pressed_ = target;
            SendDown(*target);
        }
        return;
    }
    pressedUi_ = false;
    clickEligible_ = false;
    if (BoxCollider* collider = RaycastWorld(at)) {
        GameObject& target = collider->gameObject();
        pressed_ = &target;
        SendDown(target);
    }
}

void EventSystem::Move(Vector2 at) {
    Input::pointerPosition = at;
    if (!Input::primaryHeld) {
        return;
    }
    if (ScrollView* view = dragView_.Get()) {
        Vector2 moved = at - pressAt_;
        if (!dragging_ && moved.x * moved.x + moved.y * moved.y >
                              ScrollView::DragThreshold * ScrollView::DragThreshold) {
            dragging_ = true;
            clickEligible_ = false;
        }
        if (dragging_) {
            view->DragBy(at.y - lastAt_.y);
        }
    }
    lastAt_ = at;
}

void EventSystem::Release(Vector2 at) {
    Move(at);
    Input::primaryHeld = false;
    Input::primaryReleasedThisFrame = true;
    GameObject* target = pressed_.Get();
    pressed_.Reset();
    dragView_.Reset();
    dragging_ = false;
    if (!target) {
        return;
    }
    SendUp(*target);
    if (pressedUi_ && clickEligible_ && target->activeInHierarchy()) {
        GameObject* hit = RaycastUi(at);
        if (hit && Bubble(hit) == target) {
            if (Button* button = target->GetComponent<Button>(); button && button->enabled()) {
                button->Click();
            }
        }
    }
}

}  // namespace engine
