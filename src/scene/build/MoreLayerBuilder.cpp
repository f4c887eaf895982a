/*
 * Makes the button that opens the More window, and the window itself with three tabs, a page for
 * each and a grid of promoted games. Opening and closing just switch the window object on and off,
 * while tab and game presses go to the view with their index. The view finds its parts by position
 * in several lists, so the order in which the loops fill those lists is part of the contract.
 */
#include "scene/build/MoreLayerBuilder.h"

#include "core/GameSettings.h"
#include "scene/build/UiFactory.h"
#include "services/MoreLayerView.h"

namespace scene_parts {

namespace {

using namespace ui_factory;

// Indexed by tab number. If TabCount grew without a new key here, the missing entries would be
// null pointers, and the loop below would pass them on as keys.
constexpr const char* TabKeys[MoreLayerView::TabCount] = {"MoreTabTasks", "MoreTabNews",
                                                          "MoreTabGames"};
// The placement formula below knows two columns and two rows. A fifth slot would land at (-145,
// -170), right on top of slot 2, so a larger count needs a new formula as well.
constexpr int GameSlots = 4;

}  // namespace

engine::Button& BuildMoreButton(engine::Scene& scene, engine::GameObject& canvas) {
    auto& open = MakeButton(scene, canvas, "MoreBtn", {Left, {16, 0}, {96, 96}, {0, 0.5f}},
                            "Sprites/UI/Button", Gold);
    LocalizedText(Stretch(scene, open.gameObject(), "Label"), "MoreBtn", 24, Ink);
    RaisedOverTheTrack(open.gameObject());
    return open;
}

engine::GameObject& BuildMoreLayer(engine::Scene& scene, engine::GameObject& canvas,
                                   engine::Button& open) {
    // The window must exist before the listener on `open` is added, because that listener captures
    // a handle to it. The button itself is made earlier, by BuildMoreButton.
    const auto [window, panel] = Window(scene, canvas, "MoreLayer", "MoreGamesTitle", {660, 940});
    engine::Handle<engine::GameObject> layer(&window);
    PlaysClick(open).AddListener([layer] {
        if (engine::GameObject* w = layer.Get()) {
            w->SetActive(true);
        }
    });
    auto& view = window.AddComponent<MoreLayerView>();
    engine::Handle<MoreLayerView> self(&view);
    auto& close = CloseButton(scene, panel);
    close.AddListener([self] {
        if (MoreLayerView* v = self.Get()) {
            v->gameObject().SetActive(false);
        }
    });

    for (int i = 0; i < MoreLayerView::TabCount; ++i) {
        // Tabs 0, 1 and 2 land at x = -200, 0 and 200. At 190 wide they leave gaps of 10. The 1 is
        // the index of the middle tab, so another number of tabs would no longer be centred.
        const float x = (i - 1) * 200.0f;
        auto& tab = MakeButton(scene, panel, "Tab" + std::to_string(i),
                               {Top, {x, -130}, {190, 70}, {0.5f, 1}}, "Sprites/UI/Button",
                               {0.93f, 0.86f, 0.72f, 1});
        // The first child marks the selected tab.
        engine::GameObject& marker =
            Element(scene, tab.gameObject(), "Selected", {Bottom, {0, 0}, {170, 8}, {0.5f, 0}});
        Image(marker, "", Gold);
        // TabIcon, objLock, TabButtons and Menus each gain one entry per pass, so the same index
        // means the same tab in all four. Skipping a push for one tab would shift the later ones.
        view.TabIcon.push_back(Ref(*tab.GetComponent<engine::UiImage>()));
        LocalizedText(Stretch(scene, tab.gameObject(), "Label", 8), TabKeys[i], 26, Ink);
        // A locked tab shows a padlock; pressing it says at which dog level it opens. A bare
        // number there read as a count of unread news.
        engine::GameObject& lock =
            Element(scene, tab.gameObject(), "Lock", {TopRight, {6, 6}, {38, 38}, {1, 1}});
        // The padlock lies over the tab's corner. With raycasts off, a press on it still reaches
        // the tab, which is what leads to OnTab for a locked tab.
        Image(lock, "Sprites/UI/Lock").raycastTarget = false;
        view.objLock.push_back(Ref(lock));
        // The index is captured by value, since the loop variable no longer exists when the press
        // comes.
        PlaysClick(tab).AddListener([self, i] {
            if (MoreLayerView* v = self.Get()) {
                v->OnTab(i);
            }
        });
        view.TabButtons.push_back(Ref(tab));
        engine::GameObject& page =
            Element(scene, panel, "Page" + std::to_string(i), {Center, {0, -60}, {600, 700}});
        view.Menus.push_back(Ref(page));
    }

    // Page 0: the maker's tasks (the task list comes with the task button).
    engine::GameObject& tasks = *view.Menus[0].Get();
    // The page objects are taken back out of Menus, so this part has to follow the tab loop that
    // fills it.
    LocalizedText(Element(scene, tasks, "Text", {Center, {0, 0}, {540, 300}}), "MoreTasksText", 30,
                  Ink)
        .wrap = true;
    // Page 1: this build's version.
    engine::GameObject& news = *view.Menus[1].Get();
    LocalizedText(Element(scene, news, "Text", {Top, {0, -40}, {540, 120}, {0.5f, 1}}),
                  "MoreNewsText", 30, Ink)
        .wrap = true;
    Text(Element(scene, news, "Version", {Center, {0, 0}, {540, 60}}),
         "v " + GameSettings::Get().appVersion, 34, engine::Label::Alignment::Center, Ink);
    // Page 2: the promoted games, two by two; without any, a line that says so.
    engine::GameObject& games = *view.Menus[2].Get();
    engine::GameObject& empty = Element(scene, games, "Empty", {Center, {0, 0}, {540, 300}});
    LocalizedText(empty, "MoreGamesEmpty", 30, Ink).wrap = true;
    view.noGames = Ref(empty);
    for (int slot = 0; slot < GameSlots; ++slot) {
        // Slots fill row by row: 0 at (-145, 170), 1 at (145, 170), 2 at (-145, -170), 3 at (145,
        // -170). A slot of 270 by 310 leaves gaps of 20 across and 30 down.
        const float x = (slot % 2 == 0 ? -145.0f : 145.0f);
        const float y = (slot < 2 ? 170.0f : -170.0f);
        auto& game = MakeButton(scene, games, "Game" + std::to_string(slot),
                                {Center, {x, y}, {270, 310}}, "Sprites/UI/Panel");
        engine::GameObject& picture =
            Element(scene, game.gameObject(), "Picture", {Center, {0, 0}, {240, 280}});
        auto& image = Image(picture, "", {1, 1, 1, 1});
        image.preserveAspect = true;
        // Pushed in step with gameButtons, so picture and button share the slot number that the
        // listener hands to OpenGame.
        view.gamePictures.push_back(Ref(image));
        view.gameButtons.push_back(Ref(game));
        PlaysClick(game).AddListener([self, slot] {
            if (MoreLayerView* v = self.Get()) {
                v->OpenGame(slot);
            }
        });
        // Each slot starts hidden, so a slot that gets no game leaves no empty frame on the page.
        game.gameObject().SetActive(false);
    }

    return window;
}

}  // namespace scene_parts
