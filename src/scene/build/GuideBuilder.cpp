/*
 * Builds the tutorial layer, with its mask, speech panels and pointing hand, and separately the
 * main loop's board hand. Guide receives handles to the layer's pieces and each panel gets one
 * back to Guide, so a tap travels from a button to its UIGuideNpc with the step number. Everything
 * that appears on cue starts hidden.
 */
#include "scene/build/GuideBuilder.h"

#include <string>

#include "board/Guide.h"
#include "board/UIGuideNpc.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Canvas.h"
#include "scene/build/UiFactory.h"

namespace scene_parts {

namespace {

using namespace ui_factory;

/// Above every window of the main screen.
constexpr int GuideLayerOrder = 100;
constexpr engine::Color MaskShade{0.02f, 0.03f, 0.08f, 0.68f};
constexpr engine::Color Bubble{1, 0.98f, 0.93f, 1};
constexpr engine::Color HintInk{0.45f, 0.38f, 0.3f, 1};

/// The texts of the six panels, in order.
constexpr const char* PanelKeys[Guide::PanelCount] = {"GuideTalk0", "GuideTalk1", "GuideTalk2",
                                                      "GuideTalk3", "GuideTalk4", "GuideTalk5"};

// Captures a handle and the step by value, because the listener outlives this call.
engine::Button& Clickable(engine::Button& button, engine::Handle<UIGuideNpc> panel, int step) {
    button.AddListener([panel, step] {
        if (UIGuideNpc* p = panel.Get()) {
            p->NpcClicked(step);
        }
    });
    return button;
}

// `index` serves as the panel's step, its text key and its slot in `guide.npc`. It is not checked
// here, so it must lie in 0 to PanelCount - 1.
void BuildPanel(engine::Scene& scene, engine::GameObject& layer, Guide& guide, int index) {
    // The coach stands at the lower left; the bubble speaks from beside its head.
    engine::GameObject& panel =
        Element(scene, layer, "Npc" + std::to_string(index), {Center, {0, -150}, {680, 560}});
    auto& npc = panel.AddComponent<UIGuideNpc>();
    engine::Handle<UIGuideNpc> self(&npc);
    npc.step = index;
    npc.guide = engine::Handle<Guide>(&guide);

    auto& message = MakeButton(scene, panel, "Message", {Top, {0, 0}, {660, 300}, {0.5f, 1}},
                               "Sprites/UI/Panel", Bubble);
    engine::GameObject& text =
        Element(scene, message.gameObject(), "Text", {Center, {0, 22}, {580, 200}});
    engine::Label& line = LocalizedText(text, PanelKeys[index], 32, Ink);
    line.wrap = true;
    line.fontName = "DejaVuSans-Bold";
    // Covers 26 to 66 above the bubble's bottom; the speech, centred 22 above the middle of the
    // 300-high bubble, starts at 72, so the two do not touch.
    engine::GameObject& hint =
        Element(scene, message.gameObject(), "Hint", {Bottom, {100, 26}, {400, 40}, {0.5f, 0}});
    LocalizedText(hint, "GuideTapOn", 24, HintInk);
    auto& coach = MakeButton(scene, panel, "Npc", {BottomLeft, {10, 0}, {270, 270}, {0, 0}},
                             "Sprites/Guide/Coach");
    coach.GetComponent<engine::UiImage>()->preserveAspect = true;

    // Bubble and coach report the same step, so a tap on either has the same effect.
    npc.messageBtn = Ref(Clickable(message, self, index));
    npc.npcBtn = Ref(Clickable(coach, self, index));
    panel.SetActive(false);
    guide.npc[index] = self;
}

}  // namespace

engine::GameObject& BuildGuideLayer(engine::Scene& scene, engine::GameObject& canvas) {
    engine::GameObject& layer = Stretch(scene, canvas, "GuideLayer");
    // Hidden before anything is added, so the layer is never active half built.
    layer.SetActive(false);
    layer.AddComponent<engine::Canvas>().sortingOrder = GuideLayerOrder;
    auto& guide = layer.AddComponent<Guide>();

    engine::GameObject& mask = Stretch(scene, layer, "Mask");
    const char* parts[4] = {"Top", "Bottom", "Left", "Right"};
    // The order of `parts` fixes which strip each `maskParts` index means. Anchor and pivot are
    // both the lower-left corner, so a strip's position is a plain offset from there; at size zero
    // it covers nothing until it is resized.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& part =
            Element(scene, mask, parts[i], {BottomLeft, {0, 0}, {0, 0}, {0, 0}});
        Image(part, "", MaskShade);
        guide.maskParts[i] = Ref(*part.transform().rectTransform());
    }
    guide.maskUI = Ref(mask);

    for (int i = 0; i < Guide::PanelCount; ++i) {
        BuildPanel(scene, layer, guide, i);
    }

    // The layer's hand comes last, so it points over the mask; its fingertip is its pivot.
    engine::GameObject& hand =
        Element(scene, layer, "Guide", {Center, {0, 0}, {120, 120}, {0.51f, 0.96f}});
    // Lets a press at the fingertip reach the button being pointed at.
    Image(hand, "Sprites/Guide/Hand", White).raycastTarget = false;
    // Must stay on this same object: the HUD fetches the Particles from `guide.guide` and
    // dereferences the result.
    hand.AddComponent<engine::Particles>();
    hand.SetActive(false);
    guide.guide = engine::Handle<engine::GameObject>(&hand);
    return layer;
}

void BuildBoardHand(engine::Scene& scene, engine::GameObject& canvas, PlaneGameManager& loop) {
    // The board hand stands on the HUD, above the board and below the windows' content; a
    // window in front hides it.
    engine::GameObject& boardHand =
        Element(scene, canvas, "GuideHand", {BottomLeft, {0, 0}, {120, 120}, {0.51f, 0.96f}});
    // Centred at (60, 114) from the hand's lower-left corner, close to the fingertip pivot at 0.51
    // × 120 = 61.2 and 0.96 × 120 = 115.2, so the ring surrounds the tip. Being created before the
    // picture, it is drawn beneath the hand.
    engine::GameObject& ring = Element(scene, boardHand, "Tap", {Top, {0, -6}, {90, 90}});
    Image(ring, "Sprites/Guide/Tap").raycastTarget = false;
    // Hidden on its own as well, so showing the hand does not show the ring; the loop has a
    // separate handle for it.
    ring.SetActive(false);
    engine::GameObject& picture = Stretch(scene, boardHand, "Picture");
    Image(picture, "Sprites/Guide/Hand").raycastTarget = false;
    boardHand.SetActive(false);
    loop.guide = engine::Handle<engine::GameObject>(&boardHand);
    loop.guideClickedEffect = engine::Handle<engine::GameObject>(&ring);
}

}  // namespace scene_parts
