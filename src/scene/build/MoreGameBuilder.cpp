/*
 * Assembles the dialog with its two info texts and the MoreGame object that works with it, then
 * links them both ways: MoreGame receives handles to the window, both buttons and both texts, and
 * the view receives a handle to MoreGame. A press travels from a button through a checked handle
 * to the view's OnNo or OnOk.
 */
#include "scene/build/MoreGameBuilder.h"

#include "scene/build/UiFactory.h"
#include "services/MoreGame.h"
#include "services/MoreGameDialogView.h"

namespace scene_parts {

namespace {

using namespace ui_factory;

// The x offset counts from the bottom centre. With offsets of -128 and 128 and a width of 236, the
// two buttons stand 256 apart and leave a gap of 20.
engine::Button& CaptionButton(engine::Scene& scene, engine::GameObject& panel, std::string name,
                              float x, std::string_view face, std::string captionKey) {
    auto& button =
        MakeButton(scene, panel, std::move(name), {Bottom, {x, 44}, {236, 96}, {0.5f, 0}}, face);
    engine::GameObject& caption = Stretch(scene, button.gameObject(), "Label", 12);
    LocalizedText(caption, std::move(captionKey), 30).fontName = "DejaVuSans-Bold";
    return button;
}

// Both info texts get this same rectangle, so they would overlap if shown together.
engine::GameObject& InfoText(engine::Scene& scene, engine::GameObject& panel, std::string name,
                             std::string key) {
    engine::GameObject& text =
        Element(scene, panel, std::move(name), {Center, {0, -10}, {480, 150}});
    LocalizedText(text, std::move(key), 30, Ink).wrap = true;
    return text;
}

}  // namespace

engine::GameObject& BuildMoreGame(engine::Scene& scene, engine::GameObject& canvas) {
    const auto [window, panel] =
        Window(scene, canvas, "MoreGameDialog", "MoreGameTipsTitle", {580, 470});
    auto& view = window.AddComponent<MoreGameDialogView>();
    // The listeners keep this handle instead of a reference, so a press after the view is gone
    // does nothing.
    engine::Handle<MoreGameDialogView> self(&view);
    engine::GameObject& version = InfoText(scene, panel, "InfoVersion", "MoreGameTipsInfoVersion");
    engine::GameObject& locked = InfoText(scene, panel, "InfoLocked", "MoreGameTipsInfoLocked");

    auto& no = CaptionButton(scene, panel, "CloseBtn", -128, "Sprites/BtnCoin", "MoreGameNOBtn");
    PlaysClick(no).AddListener([self] {
        if (MoreGameDialogView* v = self.Get()) {
            v->OnNo();
        }
    });
    auto& ok = CaptionButton(scene, panel, "OkBtn", 128, "Sprites/BtnFree", "MoreGameOKBtn");
    PlaysClick(ok).AddListener([self] {
        if (MoreGameDialogView* v = self.Get()) {
            v->OnOk();
        }
    });

    // MoreGame sits on an object of its own, not on the window, so hiding the dialog does not
    // deactivate it.
    auto& game = scene.CreateObject("MoreGame").AddComponent<MoreGame>();
    game.panel = engine::Handle<engine::GameObject>(&window);
    game.noBtn = engine::Handle<engine::GameObject>(&no.gameObject());
    game.okBtn = engine::Handle<engine::GameObject>(&ok.gameObject());
    game.infoVersion = engine::Handle<engine::GameObject>(&version);
    game.infoLocked = engine::Handle<engine::GameObject>(&locked);
    view.moreGame = Ref(game);
    return window;
}

}  // namespace scene_parts
