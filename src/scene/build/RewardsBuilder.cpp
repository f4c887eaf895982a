/*
 * Builds three linked windows, the diamond store, the exchange and the speed-up window, plus the
 * template for one diamond pack. They have to be built in that dependency's order: the store takes
 * the finished exchange window, and the speed-up window takes the finished store. Each builder
 * lays out a panel, adds a view component to the window and gives that view handles to the parts
 * it updates, then ties buttons to the view's methods. Most amounts and prices are left blank or
 * at a starting value here, since the views hold the labels.
 */
#include "scene/build/RewardsBuilder.h"

#include <string>

#include "ads/DiamondItemView.h"
#include "ads/DiamondStoreView.h"
#include "platform/engine/Animator.h"
#include "scene/build/UiFactory.h"
#include "ui/BoostsItemView.h"
#include "ui/ExchangeView.h"
#include "ui/SpeedUpWindowView.h"

namespace scene_parts {

namespace {

using namespace ui_factory;
using Align = engine::Label::Alignment;

const engine::Color EntryBack{1, 0.97f, 0.9f, 1};
const engine::Color Muted{0.42f, 0.36f, 0.3f, 1};
const engine::Color Pill{0.2f, 0.16f, 0.3f, 0.9f};
const engine::Color Greyed{0.25f, 0.25f, 0.25f, 0.55f};
const engine::Color BonusRed{0.9f, 0.27f, 0.3f, 1};

/// Decorations inside a button or an entry must not catch presses meant for what is below.
engine::GameObject& Decor(engine::GameObject& object) {
    // Works only on an image that is already there; an object without one comes back unchanged.
    if (auto* image = object.GetComponent<engine::UiImage>()) {
        image->raycastTarget = false;
    }
    return object;
}

/// A button with a small icon on its left and a number beside it; returns the number label.
engine::Label& PriceButton(engine::Scene& scene, engine::Button& button, std::string_view icon,
                           std::string_view text, std::string labelName = "Price") {
    engine::GameObject& object = button.gameObject();
    // Icon and label are sized from the button as it is now, so a later resize would not rescale
    // them. A 170 by 80 button gets a 40 unit icon at x 80 * 0.45 + 8 = 44 and a label 170 - 72 -
    // 20 = 78 wide, which spans 80 to 158. The button has to be wider than 0.9 times its height
    // plus 20, or no width is left for the label.
    const float height = object.GetComponent<engine::RectTransform>()->sizeDelta().y;
    Decor(Element(scene, object, "Icon",
                  {Left, {height * 0.45f + 8, 0}, {height * 0.5f, height * 0.5f}}));
    Image(*object.FindChild("Icon"), icon).raycastTarget = false;
    engine::GameObject& label =
        Element(scene, object, std::move(labelName),
                {Right,
                 {-12, 0},
                 {object.GetComponent<engine::RectTransform>()->sizeDelta().x - height * 0.9f - 20,
                  height - 20},
                 {1, 0.5f}});
    return Bold(Text(label, text, 34, Align::Center, White));
}

// ---- The diamond store's rows --------------------------------------------------------------

/// One pack: the picture (first child), the diamonds, the bonus badge and the price button.
void DiamondItem(engine::GameObject& root) {
    engine::Scene& scene = root.scene();
    auto& rect = root.AddComponent<engine::RectTransform>();
    // Sets a size but no anchors or position. The store's items area reckons with 112 per row,
    // that is these 100 and a gap of 12.
    rect.SetSizeDelta({560, 100});
    Image(root, "Sprites/UI/Panel", EntryBack);
    auto& view = root.AddComponent<DiamondItemView>();

    // Created before the other children because the picture has to stay the first child.
    engine::GameObject& icon = Element(scene, root, "Icon", {Left, {56, 0}, {88, 88}});
    auto& picture = Image(icon, "Sprites/diamond_items_19");
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    view.Icon = Ref(picture);

    view.DiamondValueText =
        Ref(Bold(Text(Element(scene, root, "DiamondValue", {Left, {116, 0}, {150, 56}, {0, 0.5f}}),
                      "0", 38, Align::Left, Ink)));

    // The badge, 96 wide, has to fit between the amount, which ends at 116 + 150 = 266, and the
    // price button, which starts at 560 - 16 - 170 = 374.
    engine::GameObject& bonus = Element(scene, root, "Bonus", {Center, {40, 0}, {96, 64}});
    Decor(bonus);
    Image(bonus, "", BonusRed).raycastTarget = false;
    LocalizedText(Element(scene, bonus, "Caption", {Top, {0, -4}, {88, 24}, {0.5f, 1}}), "Bonus",
                  18);
    view.BonusText =
        Ref(Bold(Text(Element(scene, bonus, "BonusText", {Bottom, {0, 4}, {88, 34}, {0.5f, 0}}), "",
                      26, Align::Center, White)));
    view.Bonus = engine::Handle<engine::GameObject>(&bonus);

    engine::GameObject& hot = Element(scene, root, "Hot", {TopLeft, {8, -4}, {60, 28}, {0, 1}});
    Image(hot, "", BonusRed).raycastTarget = false;
    Text(Stretch(scene, hot, "Label"), "HOT", 18, Align::Center, White);
    hot.SetActive(false);
    view.Hot = engine::Handle<engine::GameObject>(&hot);

    auto& buy = MakeButton(scene, root, "BuyBtn", {Right, {-16, 0}, {170, 76}, {1, 0.5f}},
                           "Sprites/BtnCoin");
    view.PriceText = Ref(
        Bold(Text(Stretch(scene, buy.gameObject(), "PriceText", 8), "", 32, Align::Center, White)));
    OnClick(PlaysClick(buy), view, &DiamondItemView::BuyDiamond);
}

// ---- The speed-up window's time warps -------------------------------------------------------

struct Offer {
    int hours;
    double diamonds;
    // Completes the sprite name: 2 gives "Sprites/tp2".
    int picture;
};
// The count of three is repeated in BuildSpeedUp, as the loop's bound and in the height of the
// offers area, 3 * 120 = 360; a fourth offer needs both changed.
constexpr Offer Offers[] = {{4, 20, 1}, {24, 90, 2}, {72, 220, 3}};

// Rows are stacked 120 apart from the top of the parent: index 2 sits at -240 and, being 110 high,
// ends at -350. The index is also the object's name, so it must differ between the rows of one
// parent.
void TimeWarpRow(engine::Scene& scene, engine::GameObject& parent, int index, const Offer& offer,
                 engine::GameObject& diamondStore) {
    engine::GameObject& row = Element(scene, parent, std::to_string(index),
                                      {Top, {0, -float(index) * 120}, {580, 110}, {0.5f, 1}});
    Image(row, "Sprites/UI/Panel", EntryBack);
    auto& view = row.AddComponent<BoostsItemView>();
    view.time = offer.hours;
    view.diamond = offer.diamonds;
    view.DiamondStore = engine::Handle<engine::GameObject>(&diamondStore);

    Image(Element(scene, row, "Icon", {Left, {58, 0}, {92, 92}}),
          "Sprites/tp" + std::to_string(offer.picture))
        .raycastTarget = false;
    view.TitleText =
        Ref(Bold(Text(Element(scene, row, "Title", {TopLeft, {116, -8}, {270, 36}, {0, 1}}), "", 28,
                      Align::Left, Ink)));
    view.DescriptionTexts =
        Ref(Text(Element(scene, row, "Description", {Left, {116, 2}, {270, 28}, {0, 0.5f}}), "", 20,
                 Align::Left, Muted));
    Image(Element(scene, row, "CoinIcon", {BottomLeft, {116, 10}, {30, 30}, {0, 0}}),
          "Sprites/Icons/Coin")
        .raycastTarget = false;
    view.GetText =
        Ref(Bold(Text(Element(scene, row, "Get", {BottomLeft, {152, 8}, {230, 34}, {0, 0}}), "", 28,
                      Align::Left, {0.75f, 0.5f, 0.05f, 1})));

    auto& buy = MakeButton(scene, row, "BuyBtn", {Right, {-14, 0}, {170, 80}, {1, 0.5f}},
                           "Sprites/BtnDiamond");
    view.DiamondNeedText = Ref(PriceButton(scene, buy, "Sprites/Icons/Diamond", ""));
    OnClick(buy, view, &BoostsItemView::GetCoins);
}

}  // namespace

void RegisterRewardTemplates(engine::Resources& resources) {
    resources.RegisterTemplate("Prefabs/UI/DiamondItem", DiamondItem);
}

engine::GameObject& BuildDiamondStore(engine::Scene& scene, engine::GameObject& canvas,
                                      engine::GameObject& exchange) {
    if (!scene.resources().HasTemplate("Prefabs/UI/DiamondItem")) {
        RegisterRewardTemplates(scene.resources());
    }
    const auto [window, panel] = Window(scene, canvas, "DiamondStore", "Store");
    // Window is called without a size here, so the panel gets its own afterwards, and the offsets
    // below count on the height of 960. The items end at -130 - 672 = -802 and the exchange
    // button's top lies at 120 - 960 = -840, 38 lower.
    panel.GetComponent<engine::RectTransform>()->SetSizeDelta({640, 960});
    auto& store = window.AddComponent<DiamondStoreView>();
    store.exchange = engine::Handle<engine::GameObject>(&exchange);
    store.Title = engine::Handle<engine::GameObject>(panel.FindChild("Title"));

    // High enough for six packs at 112 each; a seventh would end at -914 and cover part of the
    // exchange button.
    engine::GameObject& items =
        Element(scene, panel, "Items", {Top, {0, -130}, {560, 6 * 112}, {0.5f, 1}});
    store.Panel = engine::Handle<engine::GameObject>(&items);
    engine::GameObject& discount =
        Element(scene, panel, "Discount", {TopLeft, {30, -30}, {90, 90}});
    Image(discount, "Sprites/Discount_0");
    discount.SetActive(false);
    store.Discount = engine::Handle<engine::GameObject>(&discount);

    auto& toExchange = MakeButton(scene, panel, "ExchangeBtn",
                                  {Bottom, {0, 36}, {320, 84}, {0.5f, 0}}, "Sprites/BtnFree");
    Decor(Element(scene, toExchange.gameObject(), "Icon", {Left, {46, 0}, {48, 48}}));
    Image(*toExchange.gameObject().FindChild("Icon"), "Sprites/Icons/PathCoin").raycastTarget =
        false;
    Bold(LocalizedText(
        Element(scene, toExchange.gameObject(), "Label", {Right, {-16, 0}, {220, 64}, {1, 0.5f}}),
        "Exchange", 34));
    // The store opens the exchange by switching that window on and stays open itself. The handle
    // is checked at the press, so nothing happens if the window has gone.
    engine::Handle<engine::GameObject> exchangeWindow(&exchange);
    PlaysClick(toExchange).AddListener([exchangeWindow] {
        if (engine::GameObject* w = exchangeWindow.Get()) {
            w->SetActive(true);
        }
    });
    OnClick(CloseButton(scene, panel), store, &DiamondStoreView::CloseCallBack);
    return window;
}

// The chosen number, its cost and the coins held are three labels handed to ExchangeView. The step
// buttons and the exchange button only call its methods; no amount is computed here.
engine::GameObject& BuildExchange(engine::Scene& scene, engine::GameObject& canvas) {
    const auto [window, panel] = Window(scene, canvas, "ExchangeView", "Exchange", {640, 660});
    auto& view = window.AddComponent<ExchangeView>();

    engine::GameObject& rate = Element(scene, panel, "Rate", {Top, {0, -130}, {560, 44}});
    LocalizedText(rate, "ExchangeRate", 28, Muted);

    // The choice: the number of path coins on a dark pill, the four buttons around it.
    engine::GameObject& pill = Element(scene, panel, "Choice", {Top, {0, -240}, {230, 90}});
    Image(pill, "Sprites/UI/Button", Pill);
    Decor(pill);
    Image(Element(scene, pill, "Icon", {Left, {34, 0}, {52, 52}}), "Sprites/Icons/PathCoin")
        .raycastTarget = false;
    view.exchangeNumText =
        Ref(Bold(Text(Element(scene, pill, "ExchangeNum", {Right, {-10, 0}, {150, 70}, {1, 0.5f}}),
                      "0", 40, Align::Center, White)));
    // The two effects differ in kind: effect1 is a particle component on the pill itself, effect2
    // a separate glow object that stays hidden until it is switched on.
    view.effect1 = Ref(pill.AddComponent<engine::Particles>());
    engine::GameObject& glow = Element(scene, pill, "Effect2", {Center, {0, 0}, {260, 150}});
    Image(glow, "Sprites/Fx/StarLarge", {1, 0.9f, 0.4f, 0.8f}).raycastTarget = false;
    glow.SetActive(false);
    view.effect2 = engine::Handle<engine::GameObject>(&glow);

    // One button beside the pill: object name, caption, horizontal offset and the ExchangeView
    // method it calls. The table gives the four buttons one shared piece of layout code, so a
    // change there reaches them together.
    struct Step {
        const char* name;
        const char* text;
        float x;
        void (ExchangeView::*action)();
    };
    const Step steps[] = {
        {"MinBtn", "MIN", -250, &ExchangeView::Min},
        {"MinusBtn", "-", -162, &ExchangeView::Minus},
        {"AddBtn", "+", 162, &ExchangeView::Add},
        {"MaxBtn", "MAX", 250, &ExchangeView::Max},
    };
    for (const Step& step : steps) {
        // A second character marks the word buttons: "MIN" gets a width of 90, a gold face and
        // size 28, while "-" gets 76, white and 48. A caption must not be empty, or this would
        // read past its terminator.
        const bool wide = step.text[1] != '\0';
        auto& button =
            MakeButton(scene, panel, step.name, {Top, {step.x, -240}, {wide ? 90.0f : 76.0f, 76}},
                       "Sprites/UI/Button", wide ? Gold : White);
        Bold(Text(Stretch(scene, button.gameObject(), "Label", 6), step.text, wide ? 28 : 48,
                  Align::Center, wide ? Ink : White));
        OnClick(button, view, step.action);
    }

    // The cost and what the player holds.
    engine::GameObject& cost = Element(scene, panel, "Cost", {Top, {0, -350}, {520, 60}});
    // Right-aligned, so that a translated caption, short or long, ends next to the coin icon.
    LocalizedText(Element(scene, cost, "Caption", {Left, {0, 0}, {170, 50}, {0, 0.5f}}),
                  "ExchangeCost", 30, Ink)
        .alignment = Align::Right;
    Image(Element(scene, cost, "Icon", {Left, {200, 0}, {46, 46}}), "Sprites/Icons/Coin");
    view.useCoinsText =
        Ref(Bold(Text(Element(scene, cost, "UseCoins", {Left, {232, 0}, {280, 56}, {0, 0.5f}}), "0",
                      36, Align::Left, Ink)));
    view.haveCoinsText = Ref(Text(Element(scene, panel, "Have", {Top, {0, -420}, {540, 40}}), "",
                                  26, Align::Center, Muted));

    auto& exchange = MakeButton(scene, panel, "ExchangeBtn",
                                {Bottom, {0, 60}, {320, 100}, {0.5f, 0}}, "Sprites/BtnCoin");
    Bold(LocalizedText(Stretch(scene, exchange.gameObject(), "Label", 10), "Exchange", 40));
    view.exchangeBtn = Ref(exchange);
    OnClick(exchange, view, &ExchangeView::Exchange);

    // Closing is plain hiding here; unlike in the other two windows, no view method runs.
    engine::Handle<engine::GameObject> self(&window);
    CloseButton(scene, panel).AddListener([self] {
        if (engine::GameObject* w = self.Get()) {
            w->SetActive(false);
        }
    });
    return window;
}

engine::GameObject& BuildSpeedUp(engine::Scene& scene, engine::GameObject& canvas,
                                 engine::GameObject& diamondStore) {
    const auto [window, panel] =
        Window(scene, canvas, "SpeedUpWindow", "SpeedUpTitle", {640, 1000});
    auto& view = window.AddComponent<SpeedUpWindowView>();
    view.DiamondStore = engine::Handle<engine::GameObject>(&diamondStore);
    // Relies on Window having made a child "Title" with a Label on it; without that there is
    // nothing to dereference.
    view.title = Ref(*panel.FindChild("Title")->GetComponent<engine::Label>());

    engine::GameObject& glow = Element(scene, panel, "Effect", {Top, {0, -170}, {200, 200}});
    Image(glow, "Sprites/Fx/StarLarge", {1, 0.85f, 0.3f, 0.7f}).raycastTarget = false;
    view.effectBtn = engine::Handle<engine::GameObject>(&glow);
    Image(Element(scene, panel, "Icon", {Top, {0, -170}, {130, 130}}), "Sprites/tp1")
        .raycastTarget = false;

    engine::GameObject& explain = Element(scene, panel, "Explain", {Top, {0, -290}, {580, 96}});
    // Three lines of the German text fit, clear of the timer bar below.
    view.explain = Ref(LocalizedText(explain, "SpeedUpExplain", 26, Muted));
    view.explain->wrap = true;
    // Off so that the text keeps size 26 and wraps, instead of being shrunk to fit.
    view.explain->bestFit = false;

    engine::GameObject& bar = Element(scene, panel, "Progress", {Top, {0, -372}, {520, 48}});
    Image(bar, "Sprites/UI/Bar", Pill);
    auto& fill = Image(Stretch(scene, bar, "Fill", 4), "Sprites/UI/BarFill");
    fill.fillMethod = engine::UiImage::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    view.progress = Ref(fill);
    view.time =
        Ref(Bold(Text(Stretch(scene, bar, "Time", 4), "00 : 00", 30, Align::Center, White)));

    // The diamond and the free button sit 280 apart and are 250 wide, which leaves 30 between
    // them.
    auto& buy =
        MakeButton(scene, panel, "BuyBtn", {Top, {-140, -464}, {250, 96}}, "Sprites/BtnDiamond");
    view.price = Ref(PriceButton(scene, buy, "Sprites/Icons/Diamond", "3"));
    OnClick(buy, view, &SpeedUpWindowView::BtnBuyCallBack);
    auto& free =
        MakeButton(scene, panel, "FreeBtn", {Top, {140, -464}, {250, 96}}, "Sprites/BtnFree");
    Bold(LocalizedText(Stretch(scene, free.gameObject(), "Label", 10), "Watch", 36));
    OnClick(free, view, &SpeedUpWindowView::BtnFreeCallBack);

    LocalizedText(Element(scene, panel, "WarpTitle", {Top, {0, -548}, {560, 48}}), "TimeWarps", 32,
                  Ink);
    // Reaches from -590 down to -950, which leaves 50 of the 1000 high panel.
    engine::GameObject& offers =
        Element(scene, panel, "Offers", {Top, {0, -590}, {580, 360}, {0.5f, 1}});
    for (int i = 0; i < 3; ++i) {
        TimeWarpRow(scene, offers, i, Offers[i], diamondStore);
    }
    view.offers = engine::Handle<engine::GameObject>(&offers);
    // At -760 this line lies within the offers' span of -590 to -950, so showing both at once
    // would put one over the other. Both start active here, and the view gets a handle to each.
    engine::GameObject& lock = Element(scene, panel, "OffersLock", {Top, {0, -760}, {560, 50}});
    view.offersLock = Ref(Text(lock, "", 28, Align::Center, Muted));
    // The padlock above the line goes and comes with it.
    Image(Element(scene, lock, "Lock", {Top, {0, 90}, {80, 80}, {0.5f, 1}}), "Sprites/UI/Lock")
        .raycastTarget = false;

    OnClick(CloseButton(scene, panel), view, &SpeedUpWindowView::BtnCloseCallback);
    return window;
}

}  // namespace scene_parts
