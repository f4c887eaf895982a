/*
 * Puts together the quest window and the two object templates for its scroll list. The builders
 * create objects, place them and hand the views handles to the labels, images and buttons that
 * change later; no task data is read here. BuildQuests makes sure the templates are registered,
 * lays out panel, list and content, then adds the daily heading as the content's first child.
 * Presses travel back through listeners that hold a Handle to a view: a claim button calls its own
 * QuestItemView, the close button calls QuestsView.
 */
#include "scene/build/QuestsBuilder.h"

#include "platform/engine/ScrollView.h"
#include "scene/build/UiFactory.h"
#include "ui/QuestItemView.h"
#include "ui/QuestsView.h"

namespace scene_parts {

namespace {

using namespace ui_factory;
using Align = engine::Label::Alignment;

// Shared by the rows and the list: the list is 20 wider, which leaves 10 on each side of a centred
// row.
constexpr float EntryWidth = 560;
const engine::Color EntryBack{1, 0.97f, 0.9f, 1};
const engine::Color BarBack{0.2f, 0.16f, 0.3f, 0.9f};
const engine::Color BarFill{0.45f, 0.85f, 0.3f, 1};
const engine::Color Waiting{0.78f, 0.76f, 0.74f, 1};
const engine::Color Heading{0.55f, 0.33f, 0.12f, 1};

/// Pictures inside an entry must not catch presses meant for its button.
engine::UiImage& Picture(engine::GameObject& object, std::string_view sprite,
                         engine::Color color = {}) {
    engine::UiImage& image = Image(object, sprite, color);
    image.raycastTarget = false;
    return image;
}

/// Hangs from the top of the list's content; the window stacks these in order.
void TopRow(engine::GameObject& root, float height) {
    // Adds the RectTransform itself, so the object passed in must come without one. With both
    // anchors on one point the size delta is the actual size, and the pivot on the top edge lets a
    // row be placed by the offset of its top.
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors(Top, Top);
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({EntryWidth, height});
}

/// A task: reward icon and amount on the left, the description above the progress bar, the
/// claim button (or its greyed look while the task counts) on the right.
void QuestItem(engine::GameObject& root) {
    engine::Scene& scene = root.scene();
    TopRow(root, QuestsView::EntryHeight - 10);
    Picture(root, "Sprites/UI/Panel", EntryBack);
    auto& view = root.AddComponent<QuestItemView>();

    engine::GameObject& icon = Element(scene, root, "RewardIcon", {Left, {66, 14}, {96, 96}});
    view.RewardIcon = Ref(Picture(icon, "Sprites/reward_1"));
    view.RewardIcon->preserveAspect = true;
    view.RewardText = Ref(
        Bold(Text(Element(scene, root, "RewardText", {BottomLeft, {66, 10}, {116, 32}, {0.5f, 0}}),
                  "", 24, Align::Center, Ink)));

    // The reward column ends at 66 + 58 = 124, so the description and the bar both start at 132.
    engine::Label& description =
        Text(Element(scene, root, "Description", {TopLeft, {132, -14}, {412, 64}, {0, 1}}), "", 26,
             Align::Left, Ink);
    description.wrap = true;
    view.descriptionText = Ref(description);

    engine::GameObject& bar =
        Element(scene, root, "Progress", {BottomLeft, {132, 20}, {246, 40}, {0, 0}});
    Picture(bar, "Sprites/UI/Bar", BarBack);
    engine::UiImage& fill = Picture(Stretch(scene, bar, "Fill", 4), "Sprites/UI/BarFill", BarFill);
    fill.fillMethod = engine::UiImage::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    view.progressImg = Ref(fill);
    view.progressText = Ref(Bold(Text(Stretch(scene, bar, "ProgressText", 2), "0/0", 24,
                                      Align::Center, engine::Color{1, 1, 1, 1})));

    // Both looks of the claim button share this rectangle, so swapping them moves nothing. It
    // spans 560 - 16 - 150 = 394 to 544, clear of the bar, which ends at 132 + 246 = 378. A new
    // entry shows the greyed look, since the real button is switched off at the end.
    const Place claimPlace{BottomRight, {-16, 14}, {150, 56}, {1, 0}};
    engine::GameObject& wait = Element(scene, root, "ClaimWait", claimPlace);
    Picture(wait, "Sprites/UI/Panel", Waiting);
    LocalizedText(Stretch(scene, wait, "Label", 6), "Claim", 28, {0.35f, 0.33f, 0.3f, 1});
    view.claimWait = engine::Handle<engine::GameObject>(&wait);

    engine::Button& claim = MakeButton(scene, root, "ClaimBtn", claimPlace, "Sprites/BtnFree");
    Bold(LocalizedText(Stretch(scene, claim.gameObject(), "Label", 6), "Claim", 28));
    // The listener captures a handle and not the view's address, so a press is dropped when the
    // handle no longer resolves.
    engine::Handle<QuestItemView> self(&view);
    claim.AddListener([self] {
        if (QuestItemView* v = self.Get()) {
            v->GetReward();
        }
    });
    view.ClaimBtn = Ref(claim);
    claim.gameObject().SetActive(false);
}

/// A section heading; its first child carries the text.
void SectionTitle(engine::GameObject& root, std::string_view key) {
    TopRow(root, QuestsView::TitleHeight);
    engine::GameObject& text = Stretch(root.scene(), root, "Text", 6);
    Bold(LocalizedText(text, std::string(key), 32, Heading)).alignment = Align::Left;
}

}  // namespace

void RegisterQuestTemplates(engine::Resources& resources) {
    resources.RegisterTemplate("Prefabs/UI/QuestItem",
                               [](engine::GameObject& root) { QuestItem(root); });
    resources.RegisterTemplate(
        "Prefabs/UI/Title", [](engine::GameObject& root) { SectionTitle(root, "ACHIEVEMENTS"); });
}

engine::GameObject& BuildQuests(engine::Scene& scene, engine::GameObject& canvas) {
    // One name stands for both templates because they are registered together; a further template
    // belongs in RegisterQuestTemplates too, or this test would not cover it.
    if (!scene.resources().HasTemplate("Prefabs/UI/QuestItem")) {
        RegisterQuestTemplates(scene.resources());
    }
    const auto [window, panel] = Window(scene, canvas, "QuestsView", "Quests", {640, 1000});
    auto& view = window.AddComponent<QuestsView>();

    engine::GameObject& list =
        Element(scene, panel, "List", {Top, {0, -120}, {EntryWidth + 20, 850}, {0.5f, 1}});
    Image(list, "", {0, 0, 0, 0.06f});
    // The content spans the list's width; the window sets its height.
    engine::GameObject& content =
        Element(scene, list, "Content", {Top, {0, -6}, {0, 0}, {0.5f, 1}});
    content.GetComponent<engine::RectTransform>()->SetAnchors({0, 1}, {1, 1});
    auto& scroll = list.AddComponent<engine::ScrollView>();
    scroll.content = Ref(*content.GetComponent<engine::RectTransform>());
    // The window and the scroll view share one rect, so the height the window sets is also the
    // height being scrolled.
    view.Content = scroll.content;

    // Made with CreateObject because SectionTitle adds the RectTransform through TopRow. It is
    // built directly, as the "Prefabs/UI/Title" template is tied to the "ACHIEVEMENTS" key.
    engine::GameObject& daily = scene.CreateObject("DailyTitle", &content);
    SectionTitle(daily, "DailyTasks");
    view.dalyTitle = engine::Handle<engine::GameObject>(&daily);

    engine::Handle<QuestsView> self(&view);
    CloseButton(scene, panel).AddListener([self] {
        if (QuestsView* v = self.Get()) {
            v->CloseCallBack();
        }
    });
    return window;
}

}  // namespace scene_parts
