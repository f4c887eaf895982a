/*
 * Builds the shop window with its two tabs, the row templates its lists are filled from, and the
 * free-upgrade window. The code here lays out objects and hands the view components handles to the
 * parts they drive; prices, texts and purchases are left to those views. Presses travel from a
 * button's listener through a handle to the view's callback. The templates have to be registered
 * before the shop is built, and the exchange and the shop have to exist before the windows that
 * refer to them.
 */
#include "scene/build/ShopBuilder.h"

#include <string>

#include "game/DataManager.h"
#include "platform/engine/ScrollView.h"
#include "scene/build/UiFactory.h"
#include "ui/AffordabilityMark.h"
#include "ui/BoostsBarView.h"
#include "ui/BuildFreeUpView.h"
#include "ui/LocalizedLabel.h"
#include "ui/OtherItemView.h"
#include "ui/ShopItemView.h"
#include "ui/ShopManager.h"
#include "ui/UIScrollRect.h"

namespace scene_parts {

namespace {

using namespace ui_factory;
using Align = engine::Label::Alignment;

const engine::Color EntryBack{1, 0.97f, 0.9f, 1};
const engine::Color BarBack{0.2f, 0.16f, 0.3f, 0.85f};
const engine::Color Greyed{0.25f, 0.25f, 0.25f, 0.55f};
const engine::Color TabIdle{0.55f, 0.55f, 0.65f, 1};
const engine::Color Muted{0.42f, 0.36f, 0.3f, 1};

/// The shop's list: 700 pixels of view for rows of 100 with gaps of 10.
constexpr float ListWidth = 600;
// Six rows and their gaps take 6 × 100 + 5 × 10 = 650, so part of a seventh shows and hints that
// the list goes on.
constexpr float ListHeight = 700;
constexpr float EntryHeight = 100;

/// Decorations inside a button or an entry must not catch presses meant for what is below.
void Decor(engine::GameObject& object) {
    // An object without an image is left as it is, and children are not visited, so a decoration
    // made of several images needs a call for each.
    if (auto* image = object.GetComponent<engine::UiImage>()) {
        image->raycastTarget = false;
    }
}

// Returns the fill, not the bar behind it, because the fill is what the entry's view changes. The
// left pivot keeps the bar's left edge at x 130, in line with the name above.
engine::UiImage& Bar(engine::Scene& scene, engine::GameObject& parent, std::string name, float y,
                     engine::Color fillColor) {
    engine::GameObject& bar =
        Element(scene, parent, std::move(name), {Left, {130, y}, {200, 14}, {0, 0.5f}});
    Image(bar, "Sprites/UI/Bar", BarBack);
    engine::GameObject& fill = Stretch(scene, bar, "Fill");
    auto& image = Image(fill, "Sprites/UI/BarFill", fillColor);
    // Progress is drawn by cutting the picture at a fraction of its width, so the rectangle keeps
    // its size. It starts empty until a view sets the amount.
    image.fillMethod = engine::UiImage::FillMethod::Horizontal;
    image.SetFillAmount(0);
    return image;
}

/// One unit level in the list: icon slot on the left, name and bars, the buy button on the
/// right with the price-kind icon and the price, the discount badge, the grey overlay.
void ShopItem(engine::GameObject& root) {
    // Runs once per instance, on an empty root. Texts start blank and the optional marks start
    // hidden, so a fresh entry claims nothing about a level until its view fills it in.
    engine::Scene& scene = root.scene();
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ListWidth, EntryHeight});
    Image(root, "Sprites/UI/Panel", EntryBack);
    auto& view = root.AddComponent<ShopItemView>();

    view.buildNameText =
        Ref(Text(Element(scene, root, "Name", {Left, {130, 24}, {250, 40}, {0, 0.5f}}), "", 28,
                 Align::Left, Ink));
    view.speedProgressImg = Ref(Bar(scene, root, "SpeedBar", -10, {0.3f, 0.7f, 1, 1}));
    view.earnProgressImg = Ref(Bar(scene, root, "EarnBar", -34, {1, 0.75f, 0.2f, 1}));

    // The order of creation is the drawing order: the overlay comes after the name and the bars
    // and dims them, while the question mark and the buy button come later and stay clear of it.
    engine::GameObject& gray = Stretch(scene, root, "Gray");
    Image(gray, "", Greyed);
    Decor(gray);
    view.grayImg = engine::Handle<engine::GameObject>(&gray);
    engine::GameObject& question = Element(scene, root, "QuestionMark", {Left, {64, 0}, {90, 90}});
    view.questionMarkText = Ref(Text(question, "?", 64, Align::Center, White));
    question.SetActive(false);

    // The position is that of the button's centre: 104 from the right edge less half of 190 leaves
    // a margin of 9 pixels.
    auto& buy = MakeButton(scene, root, "BuyBtn", {Right, {-104, 0}, {190, 80}}, "Sprites/BtnCoin");
    view.buyBtn = Ref(buy);
    engine::GameObject& priceIcon =
        Element(scene, buy.gameObject(), "PriceImg", {Left, {28, 0}, {40, 40}});
    view.priceImg = Ref(Image(priceIcon, "Sprites/priceSps_1"));
    Decor(priceIcon);
    view.buyBtnText = Ref(
        Text(Element(scene, buy.gameObject(), "BuyBtnText", {Right, {-8, 0}, {126, 64}, {1, 0.5f}}),
             "", 30, Align::Center, White));
    // A locked row's "Unlocks at dog level 10" takes two lines; a price keeps one.
    view.buyBtnText->wrap = true;
    // A buy button that stays enabled after the coins (or diamonds) fell below its price says
    // so: shaded, with a pale red price. A disabled one is drawn dim already.
    engine::GameObject& shortShade = Stretch(scene, buy.gameObject(), "Unaffordable");
    Image(shortShade, "Sprites/UI/Button", {0.04f, 0.05f, 0.12f, 0.42f});
    Decor(shortShade);
    // The shade is created after the price icon and text but has to lie behind them. Moved to
    // first place, it darkens the button's face and leaves the price readable.
    shortShade.transform().SetAsFirstSibling();
    shortShade.SetActive(false);
    // The mark works on the same label the entry's view writes the price to, so a change to that
    // label affects both.
    auto& mark = buy.gameObject().AddComponent<AffordabilityMark>();
    mark.shade = engine::Handle<engine::GameObject>(&shortShade);
    mark.price = view.buyBtnText;

    engine::GameObject& badge = Element(scene, root, "Discount", {Right, {-222, 20}, {64, 56}});
    Image(badge, "Sprites/Discount_0");
    Decor(badge);
    view.discountText =
        Ref(Text(Stretch(scene, badge, "DiscountText"), "", 16, Align::Center, White));
    view.discountText->wrap = true;
    view.discountIcon = engine::Handle<engine::GameObject>(&badge);
    badge.SetActive(false);

    // A ribbon over the buy button the first time a level costs coins instead of diamonds.
    engine::GameObject& coinsNow =
        Element(scene, buy.gameObject(), "CoinsNow", {Top, {0, 16}, {176, 34}, {0.5f, 0.5f}});
    // Centred 16 above the button's top edge and 34 tall, the ribbon reaches 33 above it. The
    // button's top is 10 below the row's, so the ribbon stands 23 pixels out over the row's upper
    // edge.
    Image(coinsNow, "Sprites/UI/Panel", {1, 0.82f, 0.25f, 1});
    Decor(coinsNow);
    LocalizedText(Stretch(scene, coinsNow, "Label", 3), "NowForCoins", 20, Ink).fontName =
        "DejaVuSans-Bold";
    coinsNow.SetActive(false);
    view.coinsNowMark = engine::Handle<engine::GameObject>(&coinsNow);

    // The index matches the number in the sprite's name, so priceSps[2] is "Sprites/priceSps_2".
    // The view keeps the sprites' addresses and does not own them.
    for (int i = 0; i < 4; ++i) {
        view.priceSps[std::size_t(i)] =
            &scene.resources().LoadSprite("Sprites/priceSps_" + std::to_string(i));
    }
    // The two lambdas below can outlive the entry, so they hold a handle and look the view up at
    // the time of the call instead of keeping a reference.
    engine::Handle<ShopItemView> self(&view);
    // Answering true means no shading. That is also the answer when the entry or its button is
    // gone, when the button is disabled, and for pay type 2, which is not measured against a
    // balance. Pay type 1 compares diamonds, the remaining types coins. The fields are read on
    // each call, so the answer follows the level the row shows at that moment: with pay type 1 and
    // a price of 5, it is the diamond balance that is compared with 5.
    mark.affordable = [self] {
        ShopItemView* entry = self.Get();
        engine::Button* button = entry ? entry->buyBtn.Get() : nullptr;
        if (!button || !button->interactable || entry->payType == 2) {
            return true;
        }
        BigNumber balance = entry->payType == 1 ? DataManager::diamond : DataManager::coins;
        return balance.IsBiggerThan(entry->priceBigNumber);
    };
    buy.AddListener([self] {
        if (ShopItemView* entry = self.Get()) {
            entry->BuyBuildCallBack();
        }
    });
}

/// One upgrade: its icon (with the lock over it), name, effect and the path-coin buy button.
void OtherItem(engine::GameObject& root) {
    // Follows the same plan as the unit entry: the view goes on the root and receives handles to
    // the parts, with blank texts to be filled in later.
    engine::Scene& scene = root.scene();
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({600, 100});
    Image(root, "Sprites/UI/Panel", EntryBack);
    auto& view = root.AddComponent<OtherItemView>();

    engine::GameObject& icon = Element(scene, root, "Icon", {Left, {60, 0}, {84, 84}});
    view.iconImg = Ref(Image(icon, "Sprites/Runaway_0"));
    view.iconImg->raycastTarget = false;
    view.pathNameText =
        Ref(Bold(Text(Element(scene, root, "Name", {Left, {120, 20}, {250, 40}, {0, 0.5f}}), "", 28,
                      Align::Left, Ink)));
    view.descriptionText =
        Ref(Text(Element(scene, root, "Description", {Left, {120, -20}, {250, 34}, {0, 0.5f}}), "",
                 24, Align::Left, Muted));

    // Made before the buy button, so it dims the icon and the texts but not the button. The view
    // gets the image itself here, where the unit entry hands over the object.
    engine::GameObject& gray = Stretch(scene, root, "Gray");
    view.grayImg = Ref(Image(gray, "", Greyed));
    view.grayImg->raycastTarget = false;

    // With the pivot on the right edge, -16 is the margin itself, unlike the unit entry's button,
    // which is placed by its centre.
    auto& buy = MakeButton(scene, root, "BuyBtn", {Right, {-16, 0}, {190, 80}, {1, 0.5f}},
                           "Sprites/BtnCoin");
    view.buyBtn = Ref(buy);
    // The lock is a child of the buy button and lies over its middle. It is made before the price
    // text, so the text would be drawn on top of it.
    view.lockImg = Ref(Image(Element(scene, buy.gameObject(), "Lock", {Center, {0, 0}, {52, 52}}),
                             "Sprites/UI/Lock"));
    view.lockImg->raycastTarget = false;
    view.priceImg =
        Ref(Image(Element(scene, buy.gameObject(), "PriceImg", {Left, {30, 0}, {40, 40}}),
                  "Sprites/Icons/PathCoin"));
    view.priceImg->raycastTarget = false;
    // The tick has the same centre as the price icon, 30 from the button's left edge, so the two
    // overlap if both are shown.
    view.hadImg = Ref(Image(Element(scene, buy.gameObject(), "Had", {Left, {30, 0}, {44, 44}}),
                            "Sprites/UI/Tick"));
    view.hadImg->raycastTarget = false;
    view.priceText =
        Ref(Bold(Text(Element(scene, buy.gameObject(), "PriceText", {Center, {0, 0}, {110, 60}}),
                      "", 28, Align::Center, White)));
    OnClick(buy, view, &OtherItemView::BuyBtnCallBack);
}

/// The boost tab's entry template, and under its list the path-coin balance with the way to
/// the exchange.
void BoostsTab(engine::Scene& scene, engine::GameObject& panel, UIScrollRect& list,
               engine::GameObject& exchange) {
    // The cell is a pattern for the list's rows. It hangs from the panel, not from the list's
    // content, so it does not count as a row, and it stays hidden. "Prefabs/OtherItem" has to be
    // registered by now.
    engine::GameObject& cell = scene.Instantiate("Prefabs/OtherItem", &panel);
    cell.SetName("OtherItemCell");
    cell.SetActive(false);
    list.itemCell = engine::Handle<engine::GameObject>(&cell);

    // Under the boost list, inside the frame where the list ended: the path coins that pay the
    // upgrades and the way to get more. The list gives up the bar's room.
    constexpr float BarHeight = 56;
    constexpr float BarGap = 6;
    auto* listRect = list.gameObject().GetComponent<engine::RectTransform>();
    // The size is copied before the list is shrunk, since the bar is placed from the old end. With
    // the list at -190 and 700 high, that end is -890. The list shrinks to 638 and ends at -828;
    // the bar runs from -834 to -890, which leaves the gap of 6.
    const engine::Vector2 listSize = listRect->sizeDelta();
    const float insideEnd = listRect->anchoredPosition().y - listSize.y;
    listRect->SetSizeDelta({listSize.x, listSize.y - BarHeight - BarGap});
    engine::GameObject& bar = Element(
        scene, panel, "BoostsBar", {Top, {0, insideEnd + BarHeight}, {600, BarHeight}, {0.5f, 1}});
    // The view sits on the bar, which stays active, and what starts hidden is the content below
    // it. Hiding the bar itself would switch its view off too.
    auto& follow = bar.AddComponent<BoostsBarView>();
    follow.list = engine::Handle<engine::GameObject>(&list.gameObject());
    engine::GameObject& content = Stretch(scene, bar, "Content");
    follow.content = engine::Handle<engine::GameObject>(&content);
    Image(Element(scene, content, "Icon", {Left, {30, 0}, {44, 44}}), "Sprites/Icons/PathCoin");
    follow.balanceText =
        Ref(Bold(Text(Element(scene, content, "Balance", {Left, {62, 0}, {240, 48}, {0, 0.5f}}),
                      "0", 32, Align::Left, Ink)));
    auto& toExchange = MakeButton(scene, content, "ExchangeBtn",
                                  {Right, {-6, 0}, {230, 56}, {1, 0.5f}}, "Sprites/BtnFree");
    Bold(LocalizedText(Stretch(scene, toExchange.gameObject(), "Label", 6), "Exchange", 30));
    // The exchange is a separate window, so the listener holds a handle and does nothing once it
    // is gone. The shop is not closed when the exchange opens.
    engine::Handle<engine::GameObject> exchangeWindow(&exchange);
    PlaysClick(toExchange).AddListener([exchangeWindow] {
        if (engine::GameObject* w = exchangeWindow.Get()) {
            w->SetActive(true);
        }
    });
    content.SetActive(false);
}

/// A tab button: the normal look as child 0, the selected look as child 1.
engine::Button& Tab(engine::Scene& scene, engine::GameObject& panel, std::string name, float x,
                    std::string key) {
    // The tabs stand at x -150 and 150 and are 280 wide, so 20 pixels stay free between them.
    // Their lower edge is at -175, 15 above the lists.
    engine::GameObject& object =
        Element(scene, panel, std::move(name), {Top, {x, -140}, {280, 70}});
    // The button sits on the parent of both looks, so it can be pressed whichever of them is
    // shown.
    auto& button = object.AddComponent<engine::Button>();
    // The looks are told apart by child index, so this one has to be created before the selected
    // one. Both use the same text key and differ in colour alone.
    engine::GameObject& normal = Stretch(scene, object, "Normal");
    Image(normal, "Sprites/UI/Button", TabIdle);
    LocalizedText(Stretch(scene, normal, "Label"), key, 32, White);
    engine::GameObject& selected = Stretch(scene, object, "Selected");
    Image(selected, "Sprites/UI/Button", Gold);
    LocalizedText(Stretch(scene, selected, "Label"), key, 32, Ink);
    selected.SetActive(false);
    return button;
}

/// A list under the tabs: the viewport with the scroll view and the list control, its content
/// hanging from the top.
UIScrollRect& List(engine::Scene& scene, engine::GameObject& panel, std::string name) {
    engine::GameObject& view = Element(scene, panel, std::move(name),
                                       {Top, {0, -190}, {ListWidth, ListHeight}, {0.5f, 1}});
    Image(view, "", {0, 0, 0, 0.12f});
    // The content starts with no height, as there are no rows yet. Its top pivot keeps the first
    // row in place when the height grows downwards.
    engine::GameObject& content =
        Element(scene, view, "Content", {Top, {0, 0}, {ListWidth, 0}, {0.5f, 1}});
    auto& scroll = view.AddComponent<engine::ScrollView>();
    scroll.content = Ref(*content.GetComponent<engine::RectTransform>());
    auto& list = view.AddComponent<UIScrollRect>();
    list.scrollRect = Ref(scroll);
    // The scroll view and the list control have to share one content object, or scrolling would
    // move something other than the rows.
    list.content = scroll.content;
    list.minHeight = EntryHeight;
    return list;
}

}  // namespace

void RegisterShopTemplates(engine::Resources& resources) {
    resources.RegisterTemplate("Prefabs/ShopItem", ShopItem);
    resources.RegisterTemplate("Prefabs/OtherItem", OtherItem);
}

engine::GameObject& BuildShop(engine::Scene& scene, engine::GameObject& canvas,
                              engine::GameObject& exchange) {
    // Lets the shop be built whether or not the caller registered the templates. Testing one name
    // is enough as long as both are registered together.
    if (!scene.resources().HasTemplate("Prefabs/ShopItem")) {
        RegisterShopTemplates(scene.resources());
    }
    const auto [store, panel] = Window(scene, canvas, "Store", "Shop");
    // The shop's panel is taller than the other windows' so the list ends inside its frame.
    panel.GetComponent<engine::RectTransform>()->SetSizeDelta({640, 950});
    auto& shop = store.AddComponent<ShopManager>();
    // Shared by the tab and close listeners below, which do nothing if the manager no longer
    // exists.
    engine::Handle<ShopManager> self(&shop);

    auto& units = Tab(scene, panel, "BuildBtn", -150, "Dogs");
    units.AddListener([self] {
        if (ShopManager* s = self.Get()) {
            s->BuildBtnCallBack();
        }
    });
    auto& boosts = Tab(scene, panel, "OtherBtn", 150, "Boosts");
    boosts.AddListener([self] {
        if (ShopManager* s = self.Get()) {
            s->OtherBtnCallBack();
        }
    });
    shop.buildBtn = Ref(units);
    shop.OtherBtn = Ref(boosts);

    // Both lists take the same place, from 190 to 890 below the panel's top, which leaves 60
    // pixels of the 950 under them.
    UIScrollRect& buildList = List(scene, panel, "BuildList");
    // As with the upgrade cell, this is a hidden pattern kept outside the list's content.
    engine::GameObject& cell = scene.Instantiate("Prefabs/ShopItem", &panel);
    cell.SetName("ShopItemCell");
    cell.SetActive(false);
    buildList.itemCell = engine::Handle<engine::GameObject>(&cell);
    shop.buildScrollView = Ref(buildList);

    // The boost list gets its entry template with the boost upgrades.
    UIScrollRect& otherList = List(scene, panel, "OtherList");
    // The two lists overlap completely, so the shop starts with the unit list showing and this one
    // off.
    otherList.gameObject().SetActive(false);
    shop.otherScrollView = Ref(otherList);

    CloseButton(scene, panel).AddListener([self] {
        if (ShopManager* s = self.Get()) {
            s->CloseCallBack();
        }
    });
    // Has to follow the creation of the boost list, because it reads that list's position and size
    // and then shortens it.
    BoostsTab(scene, panel, otherList, exchange);
    return store;
}

// Arranges the current level on the left and the next on the right with an arrow between, and
// below them two ways to take the upgrade: diamonds or a video. The window decides nothing itself;
// each button passes its press to the view.
engine::GameObject& BuildFreeUp(engine::Scene& scene, engine::GameObject& canvas,
                                engine::GameObject& shop) {
    const auto [window, panel] = Window(scene, canvas, "BuildingFreeUp", "Upgrade");
    auto& view = window.AddComponent<BuildFreeUpView>();
    engine::Handle<BuildFreeUpView> self(&view);
    view.shop = engine::Handle<engine::GameObject>(&shop);

    engine::GameObject& tip = Element(scene, panel, "Tip", {Top, {0, -150}, {560, 90}});
    LocalizedText(tip, "FreeUpTip", 32, Ink).wrap = true;

    // The two slots are created empty, 100 pixels square and 300 apart. The view receives the
    // objects themselves, not an image or a label on them.
    view.cur = engine::Handle<engine::GameObject>(
        &Element(scene, panel, "Cur", {Center, {-150, 90}, {100, 100}}));
    view.next = engine::Handle<engine::GameObject>(
        &Element(scene, panel, "Next", {Center, {150, 90}, {100, 100}}));
    engine::GameObject& arrow = Element(scene, panel, "Arrow", {Center, {0, 90}, {120, 80}});
    Text(arrow, ">>", 56, Align::Center, Gold);
    view.curText = Ref(Text(Element(scene, panel, "CurText", {Center, {-150, -10}, {260, 50}}), "",
                            28, Align::Center, Ink));
    view.nextText = Ref(Text(Element(scene, panel, "NextText", {Center, {150, -10}, {260, 50}}), "",
                             28, Align::Center, Ink));

    auto& diamond = MakeButton(scene, panel, "DiamondBtn", {Center, {-140, -200}, {240, 100}},
                               "Sprites/BtnDiamond");
    engine::GameObject& gem =
        Element(scene, diamond.gameObject(), "Icon", {Left, {40, 0}, {50, 50}});
    Image(gem, "Sprites/Icons/Diamond");
    Decor(gem);
    // This price is fixed text that the view has no handle to, so a change to the cost in diamonds
    // has to be made here as well.
    Text(Element(scene, diamond.gameObject(), "Price", {Right, {-20, 0}, {120, 70}, {1, 0.5f}}),
         "5", 40, Align::Center, White);
    diamond.AddListener([self] {
        if (BuildFreeUpView* v = self.Get()) {
            v->BtnBuyCallBack();
        }
    });
    // The view is given the diamond button but not the video button, so through its fields it can
    // change the state of the former alone.
    view.buyBtn = Ref(diamond);

    auto& ad =
        MakeButton(scene, panel, "AdBtn", {Center, {140, -200}, {240, 100}}, "Sprites/BtnFree");
    LocalizedText(Stretch(scene, ad.gameObject(), "Label"), "Watch", 36, White);
    PlaysClick(ad).AddListener([self] {
        if (BuildFreeUpView* v = self.Get()) {
            v->AdBtnClicked();
        }
    });

    CloseButton(scene, panel).AddListener([self] {
        if (BuildFreeUpView* v = self.Get()) {
            v->CloseCallBack();
        }
    });
    return window;
}

}  // namespace scene_parts
