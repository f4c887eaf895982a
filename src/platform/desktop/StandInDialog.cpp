/*
 * Builds the plain pieces of a dialog as scene objects: a root with its shade, filled rectangles
 * and lines of text. A caller makes the root with Overlay and then hangs Box and Caption objects
 * under it or under one another, since both need an existing parent. Nothing is remembered between
 * calls; the references returned are to objects created through the scene.
 */
#include "platform/desktop/StandInDialog.h"

#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiImage.h"

namespace platform::stand_in {

namespace {

// Both anchors sit at the parent's middle, so the size delta is the whole size and the position is
// an offset from that middle, whatever the parent's size.
engine::RectTransform& Centred(engine::GameObject& object, engine::Vector2 position,
                               engine::Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

}  // namespace

engine::GameObject& Box(engine::Scene& scene, engine::GameObject& parent, std::string name,
                        engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    engine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    Centred(object, position, size);
    object.AddComponent<engine::UiImage>().SetColor(color);
    return object;
}

engine::Label& Caption(engine::Scene& scene, engine::GameObject& parent, std::string name,
                       engine::Vector2 position, engine::Vector2 size, std::string_view text,
                       int fontSize, engine::Color color) {
    engine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    Centred(object, position, size);
    auto& label = object.AddComponent<engine::Label>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.wrap = false;
    label.bestFit = true;
    return label;
}

engine::GameObject& Overlay(engine::Scene& scene, std::string name, int sortingOrder) {
    engine::GameObject& root = scene.CreateObject(std::move(name));
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    engine::GameObject& shade = scene.CreateObject("Shade", &root);
    auto& shadeRect = shade.AddComponent<engine::RectTransform>();
    // With the anchors at opposite corners the shade stretches with the root, so a zero size delta
    // means no margin, not an empty rectangle.
    shadeRect.SetAnchors({0, 0}, {1, 1});
    shadeRect.SetSizeDelta({0, 0});
    shadeRect.SetAnchoredPosition({0, 0});
    shade.AddComponent<engine::UiImage>().SetColor({0, 0, 0, 0.6f});
    return root;
}

}  // namespace platform::stand_in
