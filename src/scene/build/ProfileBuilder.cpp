/*
 * Builds the profile window: a row of tabs above three pages (data, badges, settings) that share
 * one rectangle, so just one of them should be active at a time. The view on the window holds
 * handles to the tabs, the pages and each value it fills in. Here the pages get their layout and
 * placeholders, and only the data page is left active. The settings page carries a second view of
 * its own for the save code. Presses reach either view through handles that are checked at the
 * time of the press.
 */
#include "scene/build/ProfileBuilder.h"

#include <string>

#include "scene/build/UiFactory.h"
#include "ui/SaveCodeView.h"
#include "ui/UserInfoView.h"

namespace scene_parts {

namespace {

using namespace ui_factory;
using Align = engine::Label::Alignment;

// TabIdle colours look 0 of a tab and TabChosen look 1, so a chosen tab is one that shows its
// second child. TabChosen also colours the two save code buttons.
const engine::Color TabIdle{0.55f, 0.55f, 0.65f, 1};
const engine::Color TabChosen{0.95f, 0.6f, 0.2f, 1};
// On the switches the order is on first: look 0 is SwitchOn and look 1 is SwitchOff. The save code
// question borrows the same two colours for its Replace and Keep buttons.
const engine::Color SwitchOn{0.3f, 0.75f, 0.35f, 1};
const engine::Color SwitchOff{0.6f, 0.6f, 0.6f, 1};
const engine::Color RowBack{1, 0.97f, 0.9f, 1};

/// Decorations must not catch presses meant for the button below.
engine::GameObject& Decor(engine::GameObject& object) {
    // An object without an image passes through unchanged. The object is returned so that the call
    // can be wrapped around the one that creates it.
    if (auto* image = object.GetComponent<engine::UiImage>()) {
        image->raycastTarget = false;
    }
    return object;
}

/// A button with two looks as its first two children: child 0 and child 1 (each a face with
/// a localized caption), of which the view shows one.
engine::Button& TwoLookButton(engine::Scene& scene, engine::GameObject& parent, std::string name,
                              const Place& place, engine::Color first, std::string firstKey,
                              engine::Color second, std::string secondKey) {
    // The button's own face has an alpha of 0, so what the player sees is the look on top of it.
    engine::Button& button = MakeButton(scene, parent, std::move(name), place, "", {1, 1, 1, 0});
    int index = 0;
    // The looks are created in the order of this list, which fixes their child index. Anything
    // added to the button before them would break the rule that child 0 is the first look.
    for (auto [color, key] : {std::pair{first, firstKey}, std::pair{second, secondKey}}) {
        engine::GameObject& look =
            Decor(Stretch(scene, button.gameObject(), index == 0 ? "Look0" : "Look1"));
        // The image is added by this call, after Decor has run on the object, so its raycast flag
        // is cleared here. Otherwise the look would catch the presses meant for the button.
        Image(look, "Sprites/UI/Panel", color).raycastTarget = false;
        // The caption is a child of its look, so showing or hiding the look takes the caption
        // along.
        LocalizedText(Stretch(scene, look, "Label", 6), key, 30, White);
        // Starts with look 0 alone. Showing the look that matches the real state is left to the
        // view.
        look.SetActive(index == 0);
        ++index;
    }
    return button;
}

/// "Caption ...... value" on the data page; returns the value label.
engine::Label& DataRow(engine::Scene& scene, engine::GameObject& page, std::string name, float y,
                       std::string captionKey) {
    // `y` is the distance of the row's top edge from the top of the page. The callers step by 84;
    // a row is 70 high, so 14 stays free between rows.
    engine::GameObject& row =
        Element(scene, page, std::move(name), {Top, {0, y}, {540, 70}, {0.5f, 1}});
    Image(row, "Sprites/UI/Panel", RowBack).raycastTarget = false;
    LocalizedText(Element(scene, row, "Caption", {Left, {24, 0}, {250, 56}, {0, 0.5f}}),
                  std::move(captionKey), 28, Ink)
        .alignment = Align::Left;
    // Starts empty; the caller stores the returned label in the view, which puts the value in.
    return Text(Element(scene, row, "Value", {Right, {-24, 0}, {260, 56}, {1, 0.5f}}), "", 30,
                Align::Right, Ink);
}

/// A wide button with a localized caption on a coloured face.
engine::Button& CaptionButton(engine::Scene& scene, engine::GameObject& parent, std::string name,
                              const Place& place, engine::Color face, std::string key) {
    engine::Button& button =
        MakeButton(scene, parent, std::move(name), place, "Sprites/UI/Panel", face);
    LocalizedText(Decor(Stretch(scene, button.gameObject(), "Label", 6)), std::move(key), 26,
                  White);
    return button;
}

/// The save code: copy the whole game as a code, or paste one from another device (asked
/// about in a panel of its own before it replaces anything).
void BuildSaveCodeRows(engine::Scene& scene, engine::GameObject& settings) {
    // This view sits on the settings page itself, not on the window, so it is switched on and off
    // together with that page.
    auto& view = settings.AddComponent<SaveCodeView>();
    engine::Handle<SaveCodeView> self(&view);
    LocalizedText(
        Element(scene, settings, "SaveCodeCaption", {Top, {0, -250}, {520, 56}, {0.5f, 1}}),
        "SaveCode", 30, Ink);
    PlaysClick(CaptionButton(scene, settings, "SaveCodeCopyBtn",
                             {Top, {-135, -320}, {250, 70}, {0.5f, 1}}, TabChosen, "SaveCodeCopy"))
        .AddListener([self] {
            if (SaveCodeView* v = self.Get()) {
                v->CopyCode();
            }
        });
    // Pasting and replacing are separate steps: this button calls PasteCode, while ReplaceGame is
    // reached only from the question panel below. Connecting this button straight to ReplaceGame
    // would skip the question.
    PlaysClick(CaptionButton(scene, settings, "SaveCodePasteBtn",
                             {Top, {135, -320}, {250, 70}, {0.5f, 1}}, TabChosen, "SaveCodePaste"))
        .AddListener([self] {
            if (SaveCodeView* v = self.Get()) {
                v->PasteCode();
            }
        });
    // The panel spans from 410 to 620 below the top of the page, so it just fits the page height
    // of 640 and leaves the copy and paste buttons above it uncovered.
    engine::GameObject& question =
        Element(scene, settings, "SaveCodeQuestion", {Top, {0, -410}, {540, 210}, {0.5f, 1}});
    Image(question, "Sprites/UI/Panel", RowBack);
    LocalizedText(Element(scene, question, "Ask", {Top, {0, -16}, {500, 100}, {0.5f, 1}}),
                  "SaveCodeAsk", 28, Ink)
        .wrap = true;
    PlaysClick(CaptionButton(scene, question, "ReplaceBtn",
                             {Bottom, {-130, 20}, {230, 64}, {0.5f, 0}}, SwitchOn,
                             "SaveCodeReplace"))
        .AddListener([self] {
            if (SaveCodeView* v = self.Get()) {
                v->ReplaceGame();
            }
        });
    PlaysClick(CaptionButton(scene, question, "KeepBtn", {Bottom, {130, 20}, {230, 64}, {0.5f, 0}},
                             SwitchOff, "SaveCodeKeep"))
        .AddListener([self] {
            if (SaveCodeView* v = self.Get()) {
                v->KeepGame();
            }
        });
    // The view needs this handle to bring the question up, since the panel is hidden on the next
    // line.
    view.Question = engine::Handle<engine::GameObject>(&question);
    question.SetActive(false);
}

}  // namespace

engine::GameObject& BuildProfile(engine::Scene& scene, engine::GameObject& canvas) {
    const auto [window, panel] = Window(scene, canvas, "UserInfoView", "Profile");
    auto& view = window.AddComponent<UserInfoView>();
    engine::Handle<UserInfoView> self(&view);

    // The tabs.
    engine::GameObject& tabs =
        Element(scene, panel, "Tabs", {Top, {0, -120}, {560, 70}, {0.5f, 1}});
    // The first list gives the object names, which are part of the path to a tab; the second gives
    // the text keys. They differ for tab 0, which is named Data but captioned with the key
    // Profile.
    const char* tabNames[] = {"Data", "Badges", "Settings"};
    const char* tabKeys[] = {"Profile", "Badges", "Settings"};
    for (int i = 0; i < 3; ++i) {
        // The x offsets come to 93, 280 and 467. Steps of 187 with tabs 178 wide leave a gap of 9.
        // Both looks use the same key, so choosing a tab changes its colour and not its caption.
        engine::Button& tab =
            TwoLookButton(scene, tabs, tabNames[i], {Left, {93 + 187.0f * float(i), 0}, {178, 64}},
                          TabIdle, tabKeys[i], TabChosen, tabKeys[i]);
        view.TabBtns[std::size_t(i)] = Ref(tab);
        PlaysClick(tab).AddListener([self, i] {
            UserInfoView* v = self.Get();
            if (!v) {
                return;
            }
            // For tab 0 the pages are switched right here, after InitUserData has been called. For
            // the other two tabs this listener only calls the view, so InitGloryData and SetSound
            // have to bring up their own page and put the others away.
            if (i == 0) {
                v->InitUserData();
                if (engine::GameObject* page = v->UserInfoLayer.Get()) {
                    page->SetActive(true);
                }
                // The list holds pointers to the view's handles, and each handle is checked before
                // use, so a missing page is simply passed over.
                for (auto* other : {&v->AchievementLayer, &v->SettingLayer}) {
                    if (engine::GameObject* page = other->Get()) {
                        page->SetActive(false);
                    }
                }
            } else if (i == 1) {
                v->InitGloryData();
            } else {
                v->SetSound();
            }
        });
    }

    // The data page.
    engine::GameObject& data =
        Element(scene, panel, "UserInfoLayer", {Top, {0, -210}, {560, 640}, {0.5f, 1}});
    view.UserInfoLayer = engine::Handle<engine::GameObject>(&data);
    // The five rows start at 0, -84, -168, -252 and -336. The last one ends at -406, which leaves
    // 34 free above the upgrade pictures at -440.
    view.playerLvText = Ref(DataRow(scene, data, "Level", 0, "Level"));
    view.playerNameText = Ref(DataRow(scene, data, "Name", -84, "Name"));
    view.coinText = Ref(DataRow(scene, data, "TotalIncome", -168, "TotalIncome"));
    view.incomeSecText = Ref(DataRow(scene, data, "IncomeSecond", -252, "IncomeSecond"));
    view.rankingText = Ref(DataRow(scene, data, "Rank", -336, "Rank"));
    engine::GameObject& upgrades =
        Element(scene, data, "Upgrades", {Top, {0, -440}, {540, 150}, {0.5f, 1}});
    view.equipImg1 =
        Ref(Image(Element(scene, upgrades, "EquipImg1", {Center, {-110, 0}, {128, 128}}),
                  "Sprites/Runaway_0", {1, 1, 1, 1}));
    view.equipImg2 =
        Ref(Image(Element(scene, upgrades, "EquipImg2", {Center, {110, 0}, {128, 128}}),
                  "Sprites/Discount_0", {1, 1, 1, 1}));

    // The badge page: the ten rank trophies, grey until collected, each with the rank it
    // asks for beneath it.
    engine::GameObject& badges =
        Element(scene, panel, "AchievementLayer", {Top, {0, -210}, {560, 640}, {0.5f, 1}});
    view.AchievementLayer = engine::Handle<engine::GameObject>(&badges);
    for (int i = 0; i < UserInfoView::RankBadgeCount; ++i) {
        // Five badges to a row, 110 apart, with rows 190 apart. Badge 0 lands at (-220, 200),
        // badge 4 at (220, 200), badge 5 at (-220, 10) and badge 9 at (220, 10).
        const float x = -220 + 110 * float(i % 5);
        const float y = 200 - 190 * float(i / 5);
        // Sprite names count from 1 while the badges count from 0, so badge 0 shows
        // Sprites/Badge/1.
        const std::string sprite = "Sprites/Badge/" + std::to_string(i + 1);
        engine::Button& badge = MakeButton(scene, badges, "Badge" + std::to_string(i),
                                           {Center, {x, y}, {100, 100}}, "", {1, 1, 1, 0});
        // The grey copy always lies underneath. Earned has the same place and size and is created
        // after it, so switching Earned on covers the grey one, which need not be hidden.
        Image(Decor(Element(scene, badge.gameObject(), "Grey", {Center, {0, 0}, {96, 96}})), sprite,
              {0.35f, 0.35f, 0.35f, 0.4f})
            .raycastTarget = false;
        engine::GameObject& earned =
            Element(scene, badge.gameObject(), "Earned", {Center, {0, 0}, {96, 96}});
        Image(earned, sprite).raycastTarget = false;
        earned.SetActive(false);
        // The pivot is at the top, so the text hangs below the badge, starting 8 under its lower
        // edge. In the first row it covers y = 142 down to 108, clear of the second row, whose
        // badges begin at 60.
        Text(Element(scene, badge.gameObject(), "Rank", {Bottom, {0, -8}, {108, 34}, {0.5f, 1}}),
             "", 21, Align::Center, Ink);
        // Stored by index, so GolryButtons needs room for at least RankBadgeCount entries.
        view.GolryButtons[std::size_t(i)] = Ref(badge);
    }
    view.CollectText = Ref(Text(Element(scene, badges, "CollectText", {Bottom, {0, 90}, {520, 60}}),
                                "", 32, Align::Center, Ink));
    // Hidden once it is filled, as is the settings page further down, so the window first opens on
    // the data page.
    badges.SetActive(false);

    // The settings page: two switches.
    engine::GameObject& settings =
        Element(scene, panel, "SettingLayer", {Top, {0, -210}, {560, 640}, {0.5f, 1}});
    view.SettingLayer = engine::Handle<engine::GameObject>(&settings);
    LocalizedText(
        Element(scene, settings, "EffectCaption", {Top, {-120, -40}, {260, 60}, {0.5f, 1}}),
        "Sound", 32, Ink);
    engine::Button& effects =
        TwoLookButton(scene, settings, "SoundEffectBtn", {Top, {140, -40}, {180, 64}, {0.5f, 1}},
                      SwitchOn, "SoundOn", SwitchOff, "SoundOff");
    view.SoundEffectBtn = Ref(effects);
    // The switch is attached before the click sound, and that order matters: the sound has to meet
    // the setting as it is after the press.
    effects.AddListener([self] {
        if (UserInfoView* v = self.Get()) {
            v->SetSoundEffect();
        }
    });
    // After the switch: turning the effects on answers with a click, turning them off is quiet.
    PlaysClick(effects);
    LocalizedText(
        Element(scene, settings, "MusicCaption", {Top, {-120, -140}, {260, 60}, {0.5f, 1}}),
        "Music", 32, Ink);
    engine::Button& music =
        TwoLookButton(scene, settings, "SoundMusicBtn", {Top, {140, -140}, {180, 64}, {0.5f, 1}},
                      SwitchOn, "SoundOn", SwitchOff, "SoundOff");
    view.SoundMusicBtn = Ref(music);
    music.AddListener([self] {
        if (UserInfoView* v = self.Get()) {
            v->SetSoundMusic();
        }
    });
    PlaysClick(music);
    // The save code rows begin 250 below the top of the page, under the music switch, which ends
    // at 204. A third switch at the same spacing would run into them.
    BuildSaveCodeRows(scene, settings);
    settings.SetActive(false);

    // Closing goes through the view and does not just deactivate the window here, so anything that
    // must happen on closing belongs in CloseCallBack.
    CloseButton(scene, panel).AddListener([self] {
        if (UserInfoView* v = self.Get()) {
            v->CloseCallBack();
        }
    });
    return window;
}

}  // namespace scene_parts
