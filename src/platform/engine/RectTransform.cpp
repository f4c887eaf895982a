/*
 * Works out where a UI element sits and how large it is, on request and without caching. Size()
 * climbs the parents until it meets a root canvas, which takes the screen's size, or an object
 * whose parent has no RectTransform, which counts as a zero-sized parent. The anchor point and the
 * local rectangle build on that size, and ScreenRect carries the rectangle through the world
 * matrix.
 */
#include "platform/engine/RectTransform.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

const RectTransform* ParentRect(const RectTransform& rect) {
    const GameObject* parent = rect.gameObject().parent();
    return parent ? parent->transform().rectTransform() : nullptr;
}

}  // namespace

bool RectTransform::IsRootCanvas() const {
    if (!gameObject().GetComponent<Canvas>()) {
        return false;
    }
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
        if (p->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

Vector2 RectTransform::Size() const {
    if (IsRootCanvas()) {
        return {float(Screen::width), float(Screen::height)};
    }
    const RectTransform* parent = ParentRect(*this);
    Vector2 parentSize = parent ? parent->Size() : Vector2{};
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 20 +
    // 800 * 0.5 = 420.
    return {sizeDelta_.x + parentSize.x * (anchorMax_.x - anchorMin_.x),
            sizeDelta_.y + parentSize.y * (anchorMax_.y - anchorMin_.y)};
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 now = Size();
    // Only the difference is added, so the stretched part stays out of the delta: going from 420
    // to 500 turns a delta of 20 into 100.
    sizeDelta_ = {sizeDelta_.x + size.x - now.x, sizeDelta_.y + size.y - now.y};
}

Vector2 RectTransform::AnchorReference() const {
    if (IsRootCanvas()) {
        // The root canvas's pivot sits at the screen's centre in canvas space.
        return {Screen::width * 0.5f - anchoredPosition_.x,
                Screen::height * 0.5f - anchoredPosition_.y};
    }
    const RectTransform* parent = ParentRect(*this);
    if (!parent) {
        return {};
    }
    Vector2 size = parent->Size();
    Vector2 ppivot = parent->pivot_;
    Vector2 min{-ppivot.x * size.x, -ppivot.y * size.y};
    // A parent 800 wide with pivot 0.5 has its left edge at -400; anchors 0.25 and 0.75 with pivot
    // 0.5 then give -400 + 800 * 0.5 = 0.
    return {min.x + size.x * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            min.y + size.y * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

Rect RectTransform::LocalRect() const {
    Vector2 size = Size();
    Vector2 pivot = IsRootCanvas() ? Vector2{0.5f, 0.5f} : pivot_;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    Rect local = LocalRect();
    Matrix4 world = gameObject().transform().localToWorldMatrix();
    // All four corners are compared because a negative scale can swap left with right or top with
    // bottom.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    const Vector3 corners[4] = {{local.x, local.y, 0},
                                {local.x + local.width, local.y, 0},
                                {local.x, local.y + local.height, 0},
                                {local.x + local.width, local.y + local.height, 0}};
    for (const Vector3& corner : corners) {
        Vector3 p = world.MultiplyPoint(corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Canvas space has y up from the bottom edge; the screen has y down from the top edge.
    return {minX, float(Screen::height) - maxY, maxX - minX, maxY - minY};
}

}  // namespace engine
