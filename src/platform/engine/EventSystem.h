#pragma once

#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Input.h"

namespace engine {

class BoxCollider;
class GameObject;
class Scene;
class ScrollView;

/// Turns pointer events into presses, releases, clicks and scrolls. A press goes to the topmost
/// UI raycast target under the pointer (bubbling up to the first object that HandlesPointer),
/// else to an object of the world with a collider (see RaycastWorld); its release goes to the
/// same object, wherever the pointer is then. A press inside a scroll view that moves further
/// than ScrollView::DragThreshold drags the view instead and no longer counts as a click.
class EventSystem {
public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}

    void Dispatch(const PointerEvent& event);
    /// The topmost UI raycast target at a screen point (before bubbling), or nullptr.
    GameObject* RaycastUi(Vector2 screen);
    /// The world collider a press at a screen point reaches, or nullptr. The world is pressed
    /// where it is drawn: the topmost sprite with an opaque pixel under the point that belongs
    /// to an object with a collider (its own or its nearest ancestor's) decides; pictures of
    /// things without a collider let presses through. Colliders with no picture on their object
    /// or below it are pressed where their box is (the nearest one along the camera's ray).
    BoxCollider* RaycastWorld(Vector2 screen);
    /// RaycastUi and RaycastWorld against lists collected earlier (DrawLists), for a caller
    /// that tests many points while the scene stands still: the lists are not built again for
    /// every point.
    static GameObject* RaycastUi(const std::vector<UiDrawItem>& items, Vector2 screen);
    BoxCollider* RaycastWorld(const std::vector<WorldDrawItem>& items, Vector2 screen) const;
    /// The object that got the current press, or nullptr.
    GameObject* pressTarget() const { return pressed_.Get(); }
    /// Where a UI element is on the screen: its rectangle from the last UI list, for drivers.
    const std::vector<UiDrawItem>& LastUiItems() const { return items_; }

private:
    GameObject* Bubble(GameObject* hit) const;
    void Press(Vector2 at);
    void Release(Vector2 at);
    void Move(Vector2 at);

    Scene& scene_;
    DrawLists lists_;
    std::vector<UiDrawItem> items_;
    std::vector<WorldDrawItem> worldItems_;
    Handle<GameObject> pressed_;
    bool pressedUi_ = false;
    bool clickEligible_ = false;
    Handle<ScrollView> dragView_;
    bool dragging_ = false;
    Vector2 pressAt_;
    Vector2 lastAt_;
};

}  // namespace engine
