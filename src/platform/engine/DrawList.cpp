/*
 * Flattens the scene into two ordered lists, one of UI elements and one of world sprites.
 * CollectUi gathers the enabled canvases with FindCanvases, sorts them and has Walk append the
 * elements of each; CollectWorld projects the sprites through the main camera and sorts them. Both
 * clear the caller's vector first and use canvases_ or sprites_ as scratch space.
 */
#include "platform/engine/DrawList.h"

#include <algorithm>

#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UiImage.h"

namespace engine {

void DrawLists::FindCanvases(GameObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        // The last value is the place in the order of discovery. It breaks ties, because std::sort
        // is not stable: two canvases of order 5 found as 0 and 1 stay that way round.
        canvases_.push_back({&object, canvas, canvas->sortingOrder, int(canvases_.size())});
    }
    for (const auto& child : object.children()) {
        FindCanvases(*child);
    }
}

void DrawLists::Walk(GameObject& object, const Canvas* canvas, bool clipped, Rect clip,
                     std::vector<UiDrawItem>& out) {
    if (!object.activeInHierarchy()) {
        return;
    }
    const Canvas* own = object.GetComponent<Canvas>();
    // The canvas being walked passes this test at its own root. A disabled nested canvas ends the
    // walk too, and FindCanvases does not list it, so the elements directly in its layer are not
    // drawn.
    if (own && own != canvas) {
        return;  // a nested canvas is a layer of its own
    }
    RectTransform* rect = object.transform().rectTransform();
    if (rect) {
        UiImage* image = object.GetComponent<UiImage>();
        Label* label = object.GetComponent<Label>();
        if ((image && image->enabled()) || (label && label->enabled())) {
            UiDrawItem item;
            item.object = &object;
            item.rect = rect;
            item.canvas = canvas;
            item.screenRect = rect->ScreenRect();
            item.clipped = clipped;
            item.clip = clip;
            Vector3 pivot = object.transform().position();
            // World y runs up and screen y down: on a screen 1000 high, a pivot at y 300 lands at
            // 700.
            item.pivotScreen = {pivot.x, float(Screen::height) - pivot.y};
            item.rotation = object.transform().eulerAngles().z;
            item.image = image && image->enabled() ? image : nullptr;
            item.label = label && label->enabled() ? label : nullptr;
            item.button = object.GetComponent<Button>();
            out.push_back(item);
        }
        if (object.GetComponent<ScrollView>()) {
            // Comes after the item is pushed, so a scroll view's own graphic is not cut by its own
            // rectangle. Both values are this call's copies, so the narrowing reaches the children
            // but not the siblings.
            Rect view = rect->ScreenRect();
            clip = clipped ? Rect::Intersect(clip, view) : view;
            clipped = true;
        }
    }
    for (const auto& child : object.children()) {
        Walk(*child, canvas, clipped, clip, out);
    }
}

void DrawLists::CollectUi(const Scene& scene, std::vector<UiDrawItem>& out) {
    out.clear();
    canvases_.clear();
    for (const auto& root : scene.roots()) {
        FindCanvases(*root);
    }
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const CanvasEntry& entry : canvases_) {
        Walk(*entry.root, entry.canvas, false, {}, out);
    }
}

void DrawLists::CollectWorld(const Scene& scene, std::vector<WorldDrawItem>& out) {
    out.clear();
    const Camera* camera = scene.MainCamera();
    if (!camera) {
        return;
    }
    scene.FindObjectsOfType<SpriteRenderer>(sprites_);
    for (SpriteRenderer* r : sprites_) {
        if (!r->enabled() || !r->sprite) {
            continue;
        }
        Vector3 screen = camera->WorldToScreenPoint(r->transform().position());
        // The depth of the object's position decides for the whole sprite, and one exactly on
        // either plane is left out.
        if (screen.z <= camera->nearClip || screen.z >= camera->farClip) {
            continue;
        }
        Vector3 scale = r->transform().lossyScale();
        float ppu = camera->PixelsPerUnitAt(screen.z);
        WorldDrawItem item;
        item.renderer = r;
        item.screen = screen;
        // Size times scale times pixels per unit: 2 × 1.5 at 40 pixels gives 120.
        item.size = {r->size.x * scale.x * ppu, r->size.y * scale.y * ppu};
        item.rotation = r->followRotation ? r->transform().eulerAngles().z : 0;
        out.push_back(item);
    }
    // Stable: things of one order at one depth keep the scene's order from frame to frame,
    // so that what stands still is drawn in the same order every frame.
    std::stable_sort(out.begin(), out.end(), [](const WorldDrawItem& a, const WorldDrawItem& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) {
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        }
        return a.screen.z > b.screen.z;
    });
}

}  // namespace engine
