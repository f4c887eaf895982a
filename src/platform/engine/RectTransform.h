#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

/// The layout of a UI element inside its parent's rectangle, in canvas pixels (y up), with the
/// usual meaning: anchors (fractions of the parent rectangle) fix a reference point or a
/// stretched area, the pivot is the element's own reference point (fractions of its size),
/// the anchored position is the pivot's offset from the anchor reference, and the size delta is
/// the size beyond the stretched anchor area. Once attached, the Transform's local x and y
/// follow from these (and setting them sets the anchored position). A root Canvas fills the
/// screen whatever its own values say.
class RectTransform : public Component {
public:
    void Awake() override {}

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    /// Changing anchors or pivot keeps the anchored position (the element may move).
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    /// Sets the size delta so that the element is width × height (with stretched anchors).
    void SetSize(Vector2 size);

    /// The element's size in its own units: size delta plus the stretched part of the parent.
    Vector2 Size() const;
    /// The anchor reference point in the parent's local space (relative to the parent's pivot).
    Vector2 AnchorReference() const;
    /// The element's rectangle in its own local space (relative to its pivot, y up).
    Rect LocalRect() const;
    /// The element's bounding rectangle on the screen (pixels, y down); rotation is ignored.
    Rect ScreenRect() const;
    /// This element is a Canvas with no Canvas above it: it is the screen.
    bool IsRootCanvas() const;

private:
    friend class Transform;
    friend class Scene;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
