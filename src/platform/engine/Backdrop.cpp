/*
 * Judges from an object's rect transform and image alone whether it covers its parent.
 */
#include "platform/engine/Backdrop.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiImage.h"

namespace engine {

bool IsBackdrop(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    const auto* image = object.GetComponent<UiImage>();
    if (!rect || !image || !image->raycastTarget || !image->isActiveAndEnabled()) {
        return false;
    }
    const Vector2 min = rect->anchorMin(), max = rect->anchorMax(), size = rect->sizeDelta();
    // With the anchors at the parent's corners, sizeDelta is the difference in size: 0.5 passes as
    // full cover, 1 or -20 does not.
    return min.x == 0 && min.y == 0 && max.x == 1 && max.y == 1 && std::fabs(size.x) < 1 &&
           std::fabs(size.y) < 1;
}

}  // namespace engine
