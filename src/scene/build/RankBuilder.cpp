/*
 * Builds the leaderboard window: the player's own row at the top and a scroll list for the best
 * players below. RankRow makes both kinds of row, directly for the player and through the
 * "Prefabs/UI/RankItem" template for the list, so the two differ only in background colour and
 * keep the same columns. Texts and pictures get starting values here; RankItemView and RankView
 * receive handles to them, and the close button reports to RankView.
 */
#include "scene/build/RankBuilder.h"

#include "platform/engine/ScrollView.h"
#include "scene/build/UiFactory.h"
#include "scene/content/ContentLibrary.h"
#include "ui/CanvasManager.h"
#include "ui/RankItemView.h"
#include "ui/RankView.h"

namespace scene_parts {

namespace {

using namespace ui_factory;
using Align = engine::Label::Alignment;

constexpr float RowWidth = 560;
const engine::Color RowBack{1, 0.97f, 0.9f, 1};
const engine::Color OwnRowBack{1, 0.9f, 0.6f, 1};

/// A row: rank (medal or number) on the left, avatar, name, and the lifetime income right.
void RankRow(engine::GameObject& root, engine::Color back) {
    engine::Scene& scene = root.scene();
    // The row brings its own RectTransform, so callers pass an object made without one.
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors(Top, Top);
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({RowWidth, RankView::RowHeight - 6});
    Image(root, "Sprites/UI/Panel", back).raycastTarget = false;
    auto& view = root.AddComponent<RankItemView>();

    // Medal and number take the same spot, 40 from the left edge, and both start active; the view
    // gets a handle to each.
    engine::GameObject& medal = Element(scene, root, "RankIcon", {Left, {40, 0}, {46, 46}});
    view.rankIcon = Ref(Image(medal, "Sprites/medal1"));
    view.rankIcon->raycastTarget = false;
    view.rankText = Ref(Text(Element(scene, root, "RankText", {Left, {40, 0}, {76, 44}}), "", 28,
                             Align::Center, Ink));
    view.rankText->fontName = "DejaVuSans-Bold";
    engine::GameObject& avatar = Element(scene, root, "Icon", {Left, {106, 0}, {44, 44}});
    view.icon = Ref(Image(avatar, content::DogSpritePath(1)));
    view.icon->preserveAspect = true;
    view.icon->raycastTarget = false;
    // The name ends at 138 + 230 = 368 and the income starts at 560 - 16 - 170 = 374, which leaves
    // only 6 between the two columns.
    view.nameText =
        Ref(Text(Element(scene, root, "NameText", {Left, {138, 0}, {230, 44}, {0, 0.5f}}), "", 26,
                 Align::Left, Ink));
    view.assertText =
        Ref(Text(Element(scene, root, "AssertText", {Right, {-16, 0}, {170, 44}, {1, 0.5f}}), "",
                 26, Align::Right, Ink));
}

}  // namespace

void RegisterRankTemplates(engine::Resources& resources) {
    resources.RegisterTemplate("Prefabs/UI/RankItem",
                               [](engine::GameObject& root) { RankRow(root, RowBack); });
}

engine::GameObject& BuildRank(engine::Scene& scene, engine::GameObject& canvas) {
    // A template registered beforehand is kept and not registered a second time.
    if (!scene.resources().HasTemplate("Prefabs/UI/RankItem")) {
        RegisterRankTemplates(scene.resources());
    }
    const auto [window, panel] = Window(scene, canvas, "RankView", "Ranking", {640, 1000});
    auto& view = window.AddComponent<RankView>();
    engine::Handle<RankView> self(&view);

    // The player's own row under the title, with the rank spelt out beside the heading.
    engine::GameObject& ownHeading =
        Element(scene, panel, "OwnHeading", {Top, {-130, -112}, {300, 40}, {0.5f, 1}});
    LocalizedText(ownHeading, "Rank", 28, Ink);
    view.rankText =
        Ref(Text(Element(scene, panel, "RankText", {Top, {70, -112}, {200, 40}, {0.5f, 1}}), "--",
                 30, Align::Left, Ink));
    engine::GameObject& own = scene.CreateObject("UserItem", &panel);
    RankRow(own, OwnRowBack);
    // Has to follow RankRow, which creates the RectTransform. There are 72 units between -158 and
    // the list's top at -230, so a RankView::RowHeight above 78 would push this row into the list.
    own.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -158});
    view.userItem = Ref(*own.GetComponent<RankItemView>());

    // The list of the best players below it.
    engine::GameObject& list =
        Element(scene, panel, "List", {Top, {0, -230}, {RowWidth + 20, 740}, {0.5f, 1}});
    Image(list, "", {0, 0, 0, 0.08f});
    // Starts without rows and with zero height; the view gets the object, the scroll view its
    // rect.
    engine::GameObject& content =
        Element(scene, list, "Content", {Top, {0, 0}, {RowWidth + 20, 0}, {0.5f, 1}});
    auto& scroll = list.AddComponent<engine::ScrollView>();
    scroll.content = Ref(*content.GetComponent<engine::RectTransform>());
    view.content = engine::Handle<engine::GameObject>(&content);

    CloseButton(scene, panel).AddListener([self] {
        if (RankView* v = self.Get()) {
            v->CloseCallBack();
        }
    });
    return window;
}

}  // namespace scene_parts
