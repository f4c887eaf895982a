/*
 * Turns pointer events into hooks on game objects, trying the UI before the world. Dispatch routes
 * each event: Press finds a target and keeps it in pressed_, with any scroll view above the hit in
 * dragView_; Move drags that view; Release sends the up hook and may click a button. Hits come
 * from walking the draw lists backwards, so what is drawn last is tried first.
 */
#include "platform/engine/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Label.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UiImage.h"

namespace engine {

namespace {

void SendDown(GameObject& target) {
    // Goes by index and reads the size anew each turn, since a hook may add components and so
    // invalidate iterators.
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        target.components()[i]->OnPointerDown();
    }
}

void SendUp(GameObject& target) {
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        target.components()[i]->OnPointerUp();
    }
}

/// Whether a drawn sprite covers the screen point with a pixel that is not (nearly) clear.
bool OpaqueAt(const WorldDrawItem& item, Vector2 at) {
    const SpriteRenderer& renderer = *item.renderer;
    const Sprite* sprite = renderer.sprite;
    if (!sprite || !sprite->image || renderer.color.a <= 0 || item.size.x <= 0 ||
        item.size.y <= 0) {
        return false;
    }
    // Into the sprite's own unturned rectangle: the renderer turns it about its centre,
    // counter-clockwise as seen.
    const float w = item.size.x, h = item.size.y;
    const float left = item.screen.x - sprite->pivot.x * w;
    // The pivot's y counts from the bottom while screen y runs down, hence 1 - y: a pivot y of 0
    // puts the whole sprite above the point.
    const float top = item.screen.y - (1 - sprite->pivot.y) * h;
    float dx = at.x - (left + w / 2), dy = at.y - (top + h / 2);
    if (item.rotation != 0) {
        const float radians = item.rotation * 3.14159265f / 180;
        const float c = std::cos(radians), s = std::sin(radians);
        // Undoes the turn. At 90 degrees a point 10 above the centre (0, -10) becomes (10, 0), the
        // right side of the unturned picture.
        const float x = dx * c - dy * s, y = dx * s + dy * c;
        dx = x;
        dy = y;
    }
    const float u = dx / w + 0.5f, v = dy / h + 0.5f;
    if (u < 0 || u >= 1 || v < 0 || v >= 1) {
        return false;
    }
    // Only a press needs a picture's pixels: the one pressed is drawn now if nothing showed it.
    const Image& image = sprite->image->Pixels();
    const int sw = sprite->width > 0 ? sprite->width : image.width;
    const int sh = sprite->height > 0 ? sprite->height : image.height;
    // A sprite at x 32 and 16 wide, hit at u 0.5, reads pixel 40. The clamp keeps a sprite
    // rectangle that overruns the image inside it, and gives -1 for an image without width, which
    // is refused below.
    const int px = std::min(image.width - 1, sprite->x + int(u * float(sw)));
    const int py = std::min(image.height - 1, sprite->y + int(v * float(sh)));
    if (px < 0 || py < 0) {
        return false;
    }
    constexpr float Clear = 0.1f;
    // The picture's alpha is the top byte and is scaled by the renderer's own: 51 is 0.2, and at a
    // renderer alpha of 0.4 that makes 0.08, which counts as clear.
    return float(image.At(px, py) >> 24) / 255.0f * renderer.color.a > Clear;
}

/// Whether the collider's object, or something below it, is drawn with a sprite.
bool HasPicture(const BoxCollider& box) {
    return box.gameObject().GetComponentInChildren<SpriteRenderer>() != nullptr;
}

}  // namespace

GameObject* EventSystem::RaycastUi(Vector2 screen) {
    lists_.CollectUi(scene_, items_);
    return RaycastUi(items_, screen);
}

GameObject* EventSystem::RaycastUi(const std::vector<UiDrawItem>& items, Vector2 screen) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // When an item has both, the image's raycastTarget speaks for the whole item.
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

BoxCollider* EventSystem::RaycastWorld(Vector2 screen) {
    if (!scene_.MainCamera()) {
        return nullptr;
    }
    lists_.CollectWorld(scene_, worldItems_);
    return RaycastWorld(worldItems_, screen);
}

BoxCollider* EventSystem::RaycastWorld(const std::vector<WorldDrawItem>& items,
                                       Vector2 screen) const {
    const Camera* camera = scene_.MainCamera();
    if (!camera) {
        return nullptr;
    }
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!OpaqueAt(*it, screen)) {
            continue;
        }
        // A sprite with no active collider on its object or above it does not stop the press; the
        // search goes on to the sprites drawn behind it.
        for (GameObject* o = &it->renderer->gameObject(); o; o = o->parent()) {
            if (auto* box = o->GetComponent<BoxCollider>(); box && box->isActiveAndEnabled()) {
                return box;
            }
        }
    }
    Vector3 origin, direction;
    camera->ScreenPointToRay(screen, origin, direction);
    return scene_.physics().Raycast(origin, direction, nullptr, HasPicture);
}

GameObject* EventSystem::Bubble(GameObject* hit) const {
    for (GameObject* o = hit; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            // A button that is not interactable still answers true, so it takes the press instead
            // of passing it to an ancestor.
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
            // Sets the position without calling Move, so a wheel event does not count as part of a
            // drag.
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
        // Any UI hit ends the search, even when Bubble finds no taker, so a plain panel shields
        // the world behind it. The scroll view is looked up from the hit itself, which lets a
        // press on a button inside a list still drag the list.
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
        // Measured from the press, not from the last move, so many small steps add up. Squares
        // save a root: were the threshold 10, a move of (6, 7) gives 85 against 100 and is no drag
        // yet, while (8, 7) gives 113 and is. Moving back afterwards does not restore the click.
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
    // Runs while primaryHeld is still true, so the last stretch can still scroll the view or turn
    // the press into a drag.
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
    // Tested after SendUp, whose hooks may have deactivated the target. The hit is looked up
    // afresh and compared after bubbling, so pressing a button's label and releasing on its image
    // is still a click.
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
