/*
 * Scrolls by measuring, not remembering: no offset is stored, so each call works out afresh where
 * the content's top edge lies against the viewport's. Measure supplies both edges and the range,
 * and both setters end in SetScrollOffset, which shifts the content's anchored position. When
 * Measure fails, getters report the top and setters do nothing.
 */
#include "platform/engine/ScrollView.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace engine {

bool ScrollView::Measure(float& contentTop, float& viewportTop, float& range) const {
    RectTransform* view = transform().rectTransform();
    RectTransform* rect = content.Get();
    if (!view || !rect) {
        return false;
    }
    Rect viewRect = view->LocalRect();
    viewportTop = viewRect.y + viewRect.height;
    // The content's top edge in viewport space (content usually sits directly in the viewport
    // or one level below it, under an unscaled holder).
    Matrix4 toView =
        view->transform().worldToLocalMatrix() * rect->transform().localToWorldMatrix();
    Rect local = rect->LocalRect();
    contentTop = toView.MultiplyPoint({0, local.y + local.height, 0}).y;
    float contentBottom = toView.MultiplyPoint({0, local.y, 0}).y;
    // Content 500 tall in a 200 viewport can move 300; shorter content gets 0, which pins it to
    // the top.
    range = std::max(0.0f, (contentTop - contentBottom) - viewRect.height);
    return true;
}

float ScrollView::ScrollOffset() const {
    float top, viewTop, range;
    if (!Measure(top, viewTop, range)) {
        return 0;
    }
    return top - viewTop;
}

void ScrollView::SetScrollOffset(float pixels) {
    float top, viewTop, range;
    if (!Measure(top, viewTop, range)) {
        return;
    }
    float wanted = std::clamp(pixels, 0.0f, range);
    // Only the difference is added, so the anchored position's own origin doesn't matter.
    float move = wanted - (top - viewTop);
    RectTransform* rect = content.Get();
    Vector2 a = rect->anchoredPosition();
    rect->SetAnchoredPosition({a.x, a.y + move});
}

float ScrollView::verticalNormalizedPosition() const {
    float top, viewTop, range;
    // A zero range must leave here, before the division below.
    if (!Measure(top, viewTop, range) || range <= 0) {
        return 1;
    }
    return 1 - (top - viewTop) / range;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    float top, viewTop, range;
    if (!Measure(top, viewTop, range)) {
        return;
    }
    // With range 300, position 0.75 becomes offset 75.
    SetScrollOffset((1 - std::clamp(position, 0.0f, 1.0f)) * range);
}

}  // namespace engine
