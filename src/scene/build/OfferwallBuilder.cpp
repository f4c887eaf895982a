/*
 * Sets up the offerwall in two steps, because its entry button belongs among the HUD's side
 * buttons while the rest is built separately. BuildOffersButton makes the button and leaves it
 * inactive; BuildOfferwall then adds the manager, the reward panel and the button's script, and
 * finally activates it. A press on the entry goes to QuilloButtonScript, a press on the panel's
 * confirm button to UIQuilloManager.
 */
#include "scene/build/OfferwallBuilder.h"

#include "ads/QuilloButtonScript.h"
#include "ads/QuilloManager.h"
#include "ads/UIQuilloManager.h"
#include "scene/build/UiFactory.h"

namespace scene_parts {

using namespace ui_factory;
using Align = engine::Label::Alignment;

OffersButton BuildOffersButton(engine::Scene& scene, engine::GameObject& canvas) {
    auto& button = MakeButton(scene, canvas, "Quillo", {Right, {-16, -120}, {96, 96}, {1, 0.5f}},
                              "Sprites/UI/Button", Gold);
    RaisedOverTheTrack(button.gameObject());
    Image(Element(scene, button.gameObject(), "Icon", {Top, {0, -6}, {58, 58}, {0.5f, 1}}),
          "Sprites/Icons/Diamond")
        .raycastTarget = false;
    engine::GameObject& caption = Element(scene, button.gameObject(), "FreeText", SideCaption);
    engine::Label& free = Text(caption, "Free", 24, Align::Center, Ink);
    // Until BuildOfferwall runs, the button has no script and no listener, so it stays out of
    // sight.
    button.gameObject().SetActive(false);
    // The struct holds references, not handles. It is valid only as long as the button and label
    // exist, so pass it on to BuildOfferwall during scene building and don't store it.
    return {button, free};
}

// Expects the pair returned by BuildOffersButton. Call it once per entry: a second call would add
// another script, another listener and another set of manager objects.
void BuildOfferwall(engine::Scene& scene, engine::GameObject& canvas, const OffersButton& entry) {
    scene.CreateObject("QuilloManager").AddComponent<QuilloManager>();

    // The reward panel: what was earned, and the button that collects it.
    // The panel's owner stays active so that it can open the panel when a reward comes.
    auto& ui = scene.CreateObject("UIQuilloManager").AddComponent<UIQuilloManager>();
    const auto [window, panel] = Window(scene, canvas, "QuilloReward", "", {560, 560});
    // The window is not returned to the caller; this handle is how the manager reaches its panel.
    ui.RewardPanel = engine::Handle<engine::GameObject>(&window);
    engine::Label& info =
        Text(Element(scene, panel, "InfoText", {Top, {0, -70}, {480, 150}, {0.5f, 1}}), "", 32,
             Align::Center, Ink);
    info.wrap = true;
    ui.InfoText = Ref(info);
    ui.CoinImage = Ref(Image(Element(scene, panel, "CoinImage", {Center, {-70, 0}, {110, 110}}),
                             "Sprites/Icons/Diamond"));
    ui.CoinNum = Ref(Text(Element(scene, panel, "CoinNum", {Center, {70, 0}, {200, 80}}), "X 0", 48,
                          Align::Left, Ink));
    // The handle was filled just above, so it can be used here without a null check. The same goes
    // for ConfirmButtonText below.
    ui.CoinNum->fontName = "DejaVuSans-Bold";
    engine::Handle<UIQuilloManager> self(&ui);
    auto& confirm = MakeButton(scene, panel, "ConfirmBtn", {Bottom, {0, 70}, {300, 100}, {0.5f, 0}},
                               "Sprites/BtnFree");
    ui.ConfirmButtonText = Ref(Text(Stretch(scene, confirm.gameObject(), "Label", 10), "Confirm",
                                    36, Align::Center, White));
    ui.ConfirmButtonText->fontName = "DejaVuSans-Bold";
    confirm.AddListener([self] {
        if (UIQuilloManager* u = self.Get()) {
            u->AddGameCoin();
        }
    });

    // The entry button opens the offers while they are ready.
    auto& script = entry.button.gameObject().AddComponent<QuilloButtonScript>();
    // The script is added while the button is still inactive, and its fields are set before the
    // button is switched on.
    script.button = Ref(entry.button);
    script.FreeText = Ref(entry.freeText);
    engine::Handle<QuilloButtonScript> entryScript(&script);
    PlaysClick(entry.button).AddListener([entryScript] {
        if (QuilloButtonScript* s = entryScript.Get()) {
            s->OnClickShowQuillo();
        }
    });
    // Comes last on purpose: once the button is visible, its script, its fields and its click
    // listener are all in place.
    entry.button.gameObject().SetActive(true);
}

}  // namespace scene_parts
