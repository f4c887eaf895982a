#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Shadow.h"
#include "platform/engine/UiImage.h"
#include "services/SoundManager.h"
#include "ui/LocalizedLabel.h"

/// Small helpers for building UI in code, the way a scene file would lay it out. Positions and
/// sizes are canvas pixels (y up) of the 720 × 1280 reference screen.
namespace ui_factory {

/// Where an element hangs in its parent: anchor (fractions of the parent) = pivot here.
struct Place {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 position;
    engine::Vector2 size{100, 100};
    engine::Vector2 pivot{0.5f, 0.5f};
};

inline constexpr engine::Vector2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1}, Left{0, 0.5f},
    Center{0.5f, 0.5f}, Right{1, 0.5f}, BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};

inline engine::GameObject& Element(engine::Scene& scene, engine::GameObject& parent,
                                   std::string name, const Place& place) {
    engine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetPivot(place.pivot);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
    return object;
}

/// An element that fills its parent (less `inset` pixels on every side).
inline engine::GameObject& Stretch(engine::Scene& scene, engine::GameObject& parent,
                                   std::string name, float inset = 0) {
    engine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({-2 * inset, -2 * inset});
    // A new rectangle keeps where it was put; filling the parent needs the offset cleared too.
    rect.SetAnchoredPosition({0, 0});
    return object;
}

inline engine::UiImage& Image(engine::GameObject& object, std::string_view sprite,
                              engine::Color color = {}) {
    auto& image = object.AddComponent<engine::UiImage>();
    if (!sprite.empty()) {
        image.SetSprite(sprite);
    }
    image.SetColor(color);
    return image;
}

inline engine::Label& Text(engine::GameObject& object, std::string_view text, int fontSize,
                           engine::Label::Alignment alignment = engine::Label::Alignment::Center,
                           engine::Color color = {}) {
    auto& label = object.AddComponent<engine::Label>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.alignment = alignment;
    label.wrap = false;
    label.bestFit = true;
    label.SetColor(color);
    return label;
}

/// A button with a face image.
inline engine::Button& MakeButton(engine::Scene& scene, engine::GameObject& parent,
                                  std::string name, const Place& place, std::string_view face,
                                  engine::Color color = {}) {
    engine::GameObject& object = Element(scene, parent, std::move(name), place);
    Image(object, face, color);
    return object.AddComponent<engine::Button>();
}

/// The palette the windows share.
inline const engine::Color White{1, 1, 1, 1};
inline const engine::Color Ink{0.16f, 0.12f, 0.1f, 1};
inline const engine::Color Gold{1, 0.85f, 0.3f, 1};

/// A HUD button the runners pass beneath (the side buttons stand over the track): a soft
/// shadow on the track under it lifts it off the ground, so a dog running there reads as
/// running under it.
inline void RaisedOverTheTrack(engine::GameObject& button) {
    auto& shadow = button.AddComponent<engine::Shadow>();
    shadow.effectColor = {0.04f, 0.1f, 0.03f, 0.5f};
    shadow.effectDistance = {0, -8};
}

/// The caption along the foot of a 96-pixel side button, under its icon.
inline const Place SideCaption{Bottom, {0, 6}, {88, 30}, {0.5f, 0}};

/// The shade behind an open window.
inline const engine::Color Shade{0, 0, 0, 0.55f};

/// A weak reference to something the builder just made.
template <typename T>
engine::Handle<T> Ref(T& component) {
    return engine::Handle<T>(&component);
}

/// A centred label whose text comes from the language table under `key`.
inline engine::Label& LocalizedText(engine::GameObject& object, std::string key, int fontSize,
                                    engine::Color color = White) {
    engine::Label& label = Text(object, key, fontSize, engine::Label::Alignment::Center, color);
    object.AddComponent<LocalizedLabel>(std::move(key));
    return label;
}

/// A window and the panel its content goes under.
struct WindowParts {
    engine::GameObject& window;
    engine::GameObject& panel;
};

/// A window: a hidden full-screen shade that catches presses, with a centred panel ("Panel") of
/// `panelSize` and, when `titleKey` is given, a localized title ("Panel/Title") at its top. The
/// window's own content goes under the panel.
inline WindowParts Window(engine::Scene& scene, engine::GameObject& canvas, std::string name,
                          std::string_view titleKey, engine::Vector2 panelSize = {640, 900}) {
    engine::GameObject& window = Stretch(scene, canvas, std::move(name));
    Image(window, "", Shade);
    engine::GameObject& panel = Element(scene, window, "Panel", {Center, {0, 0}, panelSize});
    Image(panel, "Sprites/UI/Panel");
    if (!titleKey.empty()) {
        engine::GameObject& title = Element(scene, panel, "Title", {Top, {0, -60}, {560, 70}});
        LocalizedText(title, std::string(titleKey), 44, Ink);
    }
    window.SetActive(false);
    return {window, panel};
}

/// Makes `button` play one of the sound manager's effects when pressed, before the actions
/// added after this call.
inline engine::Button& PlaysSound(engine::Button& button, void (SoundManager::*effect)()) {
    engine::Scene* where = &button.gameObject().scene();
    button.AddListener([where, effect] {
        if (SoundManager* sound = where->FindObjectOfType<SoundManager>()) {
            (sound->*effect)();
        }
    });
    return button;
}

/// The click of a button whose action plays no sound of its own.
inline engine::Button& PlaysClick(engine::Button& button) {
    return PlaysSound(button, &SoundManager::SoundUIClick);
}

/// The sound of a button that closes a window.
inline engine::Button& PlaysQuit(engine::Button& button) {
    return PlaysSound(button, &SoundManager::SoundUIQuit);
}

/// An invisible button over part of the HUD that opens `window`.
inline engine::Button& OpenerButton(engine::Scene& scene, engine::GameObject& parent,
                                    std::string name, const Place& place,
                                    engine::GameObject& window) {
    engine::Button& open =
        PlaysClick(MakeButton(scene, parent, std::move(name), place, "", {1, 1, 1, 0}));
    engine::Handle<engine::GameObject> target(&window);
    open.AddListener([target] {
        if (engine::GameObject* w = target.Get()) {
            w->SetActive(true);
        }
    });
    return open;
}

/// A window's close button at the top right of its panel. Escape clicks the topmost shown
/// button named "Close", so every window closes the same way.
inline engine::Button& CloseButton(engine::Scene& scene, engine::GameObject& panel) {
    return PlaysQuit(
        MakeButton(scene, panel, "Close", {TopRight, {-44, -44}, {72, 72}}, "Sprites/UI/Close"));
}

/// The label in the bold face of the game's font.
inline engine::Label& Bold(engine::Label& label) {
    label.fontName = "DejaVuSans-Bold";
    return label;
}

/// Calls `view`'s member `action` on a click, for as long as the view is there.
template <typename View, typename Action>
void OnClick(engine::Button& button, View& view, Action action) {
    engine::Handle<View> self(&view);
    button.AddListener([self, action] {
        if (View* v = self.Get()) {
            (v->*action)();
        }
    });
}

}  // namespace ui_factory
