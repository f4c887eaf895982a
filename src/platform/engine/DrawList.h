#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Label;
class RectTransform;
class Scene;
class SpriteRenderer;
class UiImage;

/// How a renderer reads the scene.
///
/// After Scene::Step, draw the world first, then the UI:
///  - World: CollectWorld gives every active SpriteRenderer in draw order (sortingOrder, then
///    far to near) with its screen centre, on-screen size and rotation, through the main camera.
///    Trails (Trail::point, Evaluate) and Particles (IsPlaying) are found with
///    Scene::FindObjectsOfType; project their positions with Camera::WorldToScreenPoint.
///  - UI: CollectUi gives every active element that draws (a UiImage or a Label), canvas by
///    canvas in sortingOrder, each canvas in tree order (parents before children, earlier
///    siblings first: later items are on top). Each item carries its screen rectangle (pixels,
///    y down), the clip rectangle of the scroll views above it, its rotation about its pivot
///    (degrees, counter-clockwise as seen) and its components: UiImage (sprite, colour,
///    fillMethod and fillAmount), Label (text, fontSize, colour, alignment, wrap, bestFit,
///    fontName) and the Button on the same object, if any (pressed(), interactable).
///  - Graphic::version() changes whenever what an element shows changes: cache textures on it.
/// Pointer hit tests use the same UI list, back to front, so what is drawn on top is hit first.
struct UiDrawItem {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;
    Rect screenRect;
    bool clipped = false;
    Rect clip;  // only when clipped
    Vector2 pivotScreen;
    float rotation = 0;
    UiImage* image = nullptr;
    Label* label = nullptr;
    Button* button = nullptr;
};

struct WorldDrawItem {
    SpriteRenderer* renderer = nullptr;
    Vector3 screen;      // centre: pixels, y down; z = depth
    Vector2 size;        // pixels on the screen
    float rotation = 0;  // 0 for a renderer that does not follow its object's rotation
};

/// Builds draw lists into vectors the caller keeps, so a frame allocates nothing once warm.
class DrawLists {
public:
    void CollectUi(const Scene& scene, std::vector<UiDrawItem>& out);
    void CollectWorld(const Scene& scene, std::vector<WorldDrawItem>& out);

private:
    struct CanvasEntry {
        GameObject* root;
        const Canvas* canvas;
        int order;
        int sequence;
    };
    void FindCanvases(GameObject& object);
    void Walk(GameObject& object, const Canvas* canvas, bool clipped, Rect clip,
              std::vector<UiDrawItem>& out);
    std::vector<CanvasEntry> canvases_;
    std::vector<SpriteRenderer*> sprites_;
};

}  // namespace engine
