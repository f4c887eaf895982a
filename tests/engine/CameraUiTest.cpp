/*
 * Checks coordinates and input together: places are set on transforms and rects, turned into world
 * or screen points, and compared with numbers worked out by hand. The pointer tests queue events
 * on a scene and then step it, since it is the step that delivers them to buttons, colliders or
 * the scroll view. Each test builds its own scene, so nothing carries over from one to the next.
 * The expected screen numbers rest on a screen of 720 by 1280 with y growing downwards.
 */
#include <gtest/gtest.h>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/UiImage.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each axis by itself, so far-off points may need a wider
// one than the default.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Stands 120 above the board and 90 behind the origin, pitched down by 50 degrees. Its centre line
// meets y = 0 at about z = -90 + 120 / tan 50 = 10.7, so the origin shows just below the middle of
// the screen.
Camera& BoardCamera(Scene& scene) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.transform().SetPosition({0, 120, -90});
    object.transform().SetLocalEulerAngles({50, 0, 0});
    return object.AddComponent<Camera>();
}

struct PressCounter : Component {
    int downs = 0, ups = 0;
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { ++ups; }
};

// The anchors and pivot keep their defaults, which centre the element in its parent. A size of 200
// by 200 at {0, 0} therefore gives the screen rect 360 - 100 = 260, 640 - 100 = 540.
RectTransform& Element(Scene& scene, const char* name, GameObject* parent, Vector2 at,
                       Vector2 size) {
    GameObject& o = scene.CreateObject(name, parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

}  // namespace

TEST(Transforms, WorldPlaceGoesThroughParents) {
    Scene scene;
    GameObject& block = scene.CreateObject("Block");
    block.transform().SetPosition({10, 0, 5});
    block.transform().SetLocalEulerAngles({0, 90, 0});
    block.transform().SetLocalScale({2, 2, 2});
    GameObject& unit = scene.CreateObject("Unit", &block);
    // Scaled by 2 this is {2, 5, 0}, turned it is {0, 5, -2}, and with the block's place added
    // {10, 5, 3}.
    unit.transform().SetLocalPosition({1, 2.5f, 0});
    // A quarter turn about y carries local +x to world -z; the parent's scale doubles it.
    ExpectNear(unit.transform().position(), {10, 5, 3});
    ExpectNear(unit.transform().lossyScale(), {2, 2, 2});

    GameObject& other = scene.CreateObject("Other");
    other.transform().SetPosition({-4, 0, 0});
    // With true the world place is kept and the local one worked out anew: 10 - (-4) = 14 along x.
    // The turn taken from the block has to survive as well.
    unit.transform().SetParent(&other.transform(), true);
    ExpectNear(unit.transform().position(), {10, 5, 3});
    ExpectNear(unit.transform().localPosition(), {14, 5, 3});
    ExpectNear(unit.transform().eulerAngles(), {0, 90, 0});
    // With false the local numbers stay as they are, so the unit moves in the world instead.
    unit.transform().SetParent(&block.transform(), false);
    ExpectNear(unit.transform().localPosition(), {14, 5, 3});
    EXPECT_EQ(block.GetChild(0), &unit);
}

TEST(Camera, WorldToScreenAndBackIsExact) {
    Scene scene;
    Camera& camera = BoardCamera(scene);
    const Vector3 points[] = {{0, 0, 0}, {12, 0, 30}, {-25, 30, -10}, {3, -2, 60}};
    for (Vector3 world : points) {
        // The z of the screen point is the depth in front of the camera. The way back needs it,
        // since x and y alone only name a line of sight.
        Vector3 screen = camera.WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0);
        ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-2f);
    }
    // The view's centre line hits the screen's centre; points further up the board are higher.
    Vector3 centre = camera.WorldToScreenPoint(camera.transform().position() +
                                               camera.transform().forward() * 50);
    EXPECT_NEAR(centre.x, 360, 1e-3f);
    EXPECT_NEAR(centre.y, 640, 1e-3f);
    // Screen y grows downwards, so the point further up the board has the smaller y.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, 40}).y, camera.WorldToScreenPoint({0, 0, 0}).y);
}

TEST(Pointer, UiTargetsAreHitBeforeTheWorldAndTopmostFirst) {
    Scene scene;
    Camera& camera = BoardCamera(scene);
    GameObject& unit = scene.CreateObject("Unit");
    auto& box = unit.AddComponent<BoxCollider>();
    box.SetSize({10, 10, 10});
    auto& unitPresses = unit.AddComponent<PressCounter>();
    Vector3 unitScreen = camera.WorldToScreenPoint({0, 0, 0});

    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    RectTransform& low = Element(scene, "Low", &canvasObject, {0, 0}, {200, 200});
    low.gameObject().AddComponent<UiImage>();
    auto& lowButton = low.gameObject().AddComponent<Button>();
    GameObject& popupCanvas = scene.CreateObject("Popup");
    popupCanvas.AddComponent<RectTransform>();
    // The higher order puts this canvas above the first one, which keeps the default.
    popupCanvas.AddComponent<Canvas>().sortingOrder = 5;
    // Covers x from 310 to 510, while the low element covers 260 to 460. They overlap from 310 to
    // 460, so x = 300 meets one and x = 400 both.
    RectTransform& high = Element(scene, "High", &popupCanvas, {50, 0}, {200, 200});
    high.gameObject().AddComponent<UiImage>();
    auto& highButton = high.gameObject().AddComponent<Button>();
    int highClicks = 0;
    highButton.AddListener([&] { ++highClicks; });

    EXPECT_EQ(low.ScreenRect(), (Rect{260, 540, 200, 200}));
    auto tap = [&](Vector2 at) {
        // Press and release go into separate frames, so the press has to be remembered from one
        // step to the next.
        scene.PostPointerEvent({PointerEvent::Kind::Press, at});
        scene.Step(1 / 60.f);
        scene.PostPointerEvent({PointerEvent::Kind::Release, at});
        scene.Step(1 / 60.f);
    };
    tap({300, 640});  // only the low canvas covers x = 300
    tap({400, 640});  // both cover it: the popup is on top
    EXPECT_EQ(lowButton.clickCount(), 1);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(unitPresses.downs, 0);

    // With both elements inactive nothing of the UI is left in the way, and the same kind of tap
    // has to reach the collider in the world.
    high.gameObject().SetActive(false);
    low.gameObject().SetActive(false);
    tap({unitScreen.x, unitScreen.y});
    EXPECT_EQ(unitPresses.downs, 1);
    EXPECT_EQ(unitPresses.ups, 1);
}

TEST(ScrollView, DragAndWheelMoveTheContentWithinItsRange) {
    Scene scene;
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    RectTransform& view = Element(scene, "List", &canvasObject, {0, 0}, {400, 700});
    view.gameObject().AddComponent<UiImage>();
    auto& scroll = view.gameObject().AddComponent<ScrollView>();
    RectTransform& content = Element(scene, "Content", &view.gameObject(), {0, 0}, {400, 1000});
    // Anchored and pivoted at the top centre, so an anchored y of 0 lines up the tops of content
    // and view, and a positive y is the distance scrolled. The range is 1000 - 700 = 300.
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    scroll.content = &content;
    RectTransform& entry = Element(scene, "0", &content.gameObject(), {0, -30}, {380, 100});
    entry.gameObject().AddComponent<UiImage>();
    auto& entryButton = entry.gameObject().AddComponent<Button>();

    // Drag upwards by 150 pixels starting on an entry: the list scrolls, the entry is not
    // clicked.
    Rect entryRect = entry.ScreenRect();
    Vector2 start{entryRect.x + 10, entryRect.y + 10};
    // All four events wait for a single step and are handled in order. Moves are measured from the
    // press, so the content ends at 150 and not at 100 + 150.
    scene.PostPointerEvent({PointerEvent::Kind::Press, start});
    scene.PostPointerEvent({PointerEvent::Kind::Move, {start.x, start.y - 100}});
    scene.PostPointerEvent({PointerEvent::Kind::Move, {start.x, start.y - 150}});
    scene.PostPointerEvent({PointerEvent::Kind::Release, {start.x, start.y - 150}});
    scene.Step(1 / 60.f);
    EXPECT_NEAR(content.anchoredPosition().y, 150, 1e-3f);
    EXPECT_EQ(entryButton.clickCount(), 0);

    // The wheel turns far enough to pass the end: from 150 the content stops at 300, where the
    // normalized position is 0. The top is 1.
    scene.PostPointerEvent({PointerEvent::Kind::Wheel, {360, 640}, -20});
    scene.Step(1 / 60.f);
    EXPECT_NEAR(content.anchoredPosition().y, 300, 1e-3f) << "never past the content's bottom";
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-3f);
    scroll.SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-3f);
}
