#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {

class RectTransform;

/// A vertical scroll view: its own rectangle is the viewport, which clips what lies below it,
/// and `content` is the rectangle that moves. Dragging inside the viewport (further than
/// DragThreshold pixels) or turning the wheel over it moves the content, held so that its top
/// never drops below the viewport's top and its bottom never rises above the viewport's bottom
/// (a content shorter than the viewport stays at the top).
class ScrollView : public Component {
public:
    static constexpr float DragThreshold = 10;

    Handle<RectTransform> content;
    /// Canvas pixels scrolled per wheel line.
    float scrollSensitivity = 40;

    /// How far the content is scrolled down from the top, in canvas pixels (0 = at the top).
    float ScrollOffset() const;
    void SetScrollOffset(float pixels);
    /// 1 at the top, 0 at the bottom, like the usual vertical position.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    /// Moves the content by a drag of `screenDy` pixels on the screen (y down: dragging up
    /// scrolls towards the bottom of the content).
    void DragBy(float screenDy) { SetScrollOffset(ScrollOffset() - screenDy); }
    /// A wheel turn of `lines` (positive = towards the top of the content).
    void ScrollWheel(float lines) { SetScrollOffset(ScrollOffset() - lines * scrollSensitivity); }

    bool HandlesPointer() const override { return true; }

private:
    /// The content's top edge and the room it can move, in the viewport's local space.
    bool Measure(float& contentTop, float& viewportTop, float& range) const;
};

}  // namespace engine
