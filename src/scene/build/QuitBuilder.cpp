/*
 * Builds the quit question and shows it on request. BuildQuitDialog creates the window with a
 * QuitView on it and routes its two buttons to that view, which acts on the answer; OpenQuitDialog
 * later finds the same window by name under "Canvas" and only switches it on. The name "QuitView"
 * must therefore stay the same in both functions.
 */
#include "scene/build/QuitBuilder.h"

#include "scene/build/UiFactory.h"
#include "scene/content/ContentLibrary.h"
#include "ui/QuitView.h"

namespace scene_parts {

namespace {

using namespace ui_factory;

/// A wide button with a localized caption.
engine::Button& CaptionButton(engine::Scene& scene, engine::GameObject& panel, std::string name,
                              float x, std::string_view face, std::string captionKey) {
    // Two of these fit side by side: at x -128 and 128 with a width of 236 they span -246 to -10
    // and 10 to 246, inside the 560 wide panel's half width of 280.
    auto& button =
        MakeButton(scene, panel, std::move(name), {Bottom, {x, 44}, {236, 96}, {0.5f, 0}}, face);
    engine::GameObject& caption = Stretch(scene, button.gameObject(), "Label", 12);
    LocalizedText(caption, std::move(captionKey), 30).fontName = "DejaVuSans-Bold";
    return button;
}

}  // namespace

engine::GameObject& BuildQuitDialog(engine::Scene& scene, engine::GameObject& canvas) {
    const auto [window, panel] = Window(scene, canvas, "QuitView", "QuitTitle", {560, 470});
    auto& view = window.AddComponent<QuitView>();
    engine::Handle<QuitView> self(&view);

    engine::GameObject& dog = Element(scene, panel, "Dog", {Top, {0, -96}, {130, 130}, {0.5f, 1}});
    Image(dog, content::DogSpritePath(1)).preserveAspect = true;
    engine::GameObject& text = Element(scene, panel, "Text", {Center, {0, -34}, {480, 80}});
    engine::Label& line = LocalizedText(text, "QuitText", 28, Ink);
    line.wrap = true;

    auto& no = CaptionButton(scene, panel, "CloseBtn", -128, "Sprites/BtnCoin", "QuitNo");
    PlaysClick(no).AddListener([self] {
        if (QuitView* v = self.Get()) {
            v->NoCallBack();
        }
    });
    auto& yes = CaptionButton(scene, panel, "QuitBtn", 128, "Sprites/BtnFree", "QuitYes");
    PlaysClick(yes).AddListener([self] {
        if (QuitView* v = self.Get()) {
            v->YesCallBack();
        }
    });
    view.noBtn = Ref(no);
    view.yesBtn = Ref(yes);
    return window;
}

bool OpenQuitDialog(engine::Scene& scene) {
    engine::GameObject* canvas = scene.Find("Canvas");
    engine::GameObject* window = canvas ? canvas->FindChild("QuitView") : nullptr;
    // A window without its QuitView could not answer either button, so it counts as absent. A
    // dialog that is already open still gives true.
    if (!window || !window->GetComponent<QuitView>()) {
        return false;
    }
    window->SetActive(true);
    return true;
}

}  // namespace scene_parts
