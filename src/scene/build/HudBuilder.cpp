#include <string>

#include "ads/BannerWindowView.h"
#include "board/Guide.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Canvas.h"
#include "scene/anim/Spinner.h"
#include "scene/build/AdsBuilder.h"
#include "scene/build/CtarvoCPEBuilder.h"
#include "scene/build/DialBuilder.h"
#include "scene/build/FeedbackBuilder.h"
#include "scene/build/GuideBuilder.h"
#include "scene/build/LevelUpBuilder.h"
#include "scene/build/MoreLayerBuilder.h"
#include "scene/build/OfferwallBuilder.h"
#include "scene/build/OfflineWindowBuilder.h"
#include "scene/build/ProfileBuilder.h"
#include "scene/build/QuestsBuilder.h"
#include "scene/build/RankBuilder.h"
#include "scene/build/RewardsBuilder.h"
#include "scene/build/SceneParts.h"
#include "scene/build/ShopBuilder.h"
#include "scene/build/UiFactory.h"
#include "scene/content/ContentLibrary.h"
#include "ui/CanvasManager.h"
#include "ui/DiamondBurst.h"
#include "ui/LocalizedLabel.h"
#include "ui/NoticeLine.h"

namespace scene_parts {

namespace {

using namespace ui_factory;
using Align = engine::Label::Alignment;

const engine::Color PillBack{0.07f, 0.09f, 0.16f, 0.78f};
const engine::Color BarShade{0.1f, 0.13f, 0.22f, 0.88f};

/// Height of the top bar and of the bottom bar, canvas pixels. The income line hangs below the
/// top bar; the world shows between the two bars.
constexpr float TopBarHeight = 150;
constexpr float BottomBarHeight = 160;
/// The two boost labels either side of the income share one size that fits both languages, so
/// neither is drawn smaller than the other.
constexpr int BoostTextSize = 24;
/// The boost pills hold two lines: the boost and its time left.
constexpr float BoostPillHeight = 64;

/// Makes a counter a button with a "+" on its right end; the HUD gives it the window it opens.
engine::Button& PlusButton(engine::Scene& scene, engine::GameObject& counter,
                           engine::Label& number) {
    // The number makes room for the "+" at the counter's right end.
    auto* rect = number.gameObject().GetComponent<engine::RectTransform>();
    rect->SetSizeDelta(rect->sizeDelta() - engine::Vector2{38, 0});
    engine::GameObject& plus =
        Element(scene, counter, "Plus", {Right, {-4, 0}, {34, 34}, {1, 0.5f}});
    Image(plus, "Sprites/UI/Button", {0.3f, 0.8f, 0.4f, 1}).raycastTarget = false;
    Text(Stretch(scene, plus, "Label"), "+", 30, Align::Center, White).fontName = "DejaVuSans-Bold";
    return PlaysClick(counter.AddComponent<engine::Button>());
}

/// A HUD button opens `window`.
void Opens(engine::Button& button, engine::GameObject& window) {
    engine::Handle<engine::GameObject> target(&window);
    button.AddListener([target] {
        if (engine::GameObject* w = target.Get()) {
            w->SetActive(true);
        }
    });
}

/// A counter: an icon and a number beside it on a dark pill.
struct CounterParts {
    engine::GameObject& pill;
    engine::GameObject& icon;
    engine::Label& number;
};

CounterParts Counter(engine::Scene& scene, engine::GameObject& parent, std::string name,
                     const Place& place, std::string_view icon, std::string labelName) {
    engine::GameObject& panel = Element(scene, parent, std::move(name), place);
    Image(panel, "", PillBack);
    engine::GameObject& iconObject = Element(
        scene, panel, "Icon", {Left, {place.size.y * 0.5f, 0}, {place.size.y, place.size.y}});
    Image(iconObject, icon);
    engine::GameObject& text = Element(scene, panel, std::move(labelName),
                                       {Left,
                                        {place.size.y + 8, 0},
                                        {place.size.x - place.size.y - 16, place.size.y - 8},
                                        {0, 0.5f}});
    engine::Label& label = Text(text, "0", 34, Align::Left, White);
    label.fontName = "DejaVuSans-Bold";
    return {panel, iconObject, label};
}

/// The face of a bottom-bar side button: an icon above its caption.
void SideButtonFace(engine::Scene& scene, engine::GameObject& button, std::string_view icon,
                    std::string captionKey) {
    engine::GameObject& picture =
        Element(scene, button, "Icon", {Top, {0, -8}, {62, 62}, {0.5f, 1}});
    Image(picture, icon).preserveAspect = true;
    engine::GameObject& caption =
        Element(scene, button, "Label", {Bottom, {0, 10}, {134, 36}, {0.5f, 0}});
    LocalizedText(caption, std::move(captionKey), 28).fontName = "DejaVuSans-Bold";
}

/// The quick-buy icon of a unit level: a frame with its glow, and the dog with its level.
void BuildIcon(engine::GameObject& root, int level) {
    engine::Scene& scene = root.scene();
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({100, 100});
    engine::GameObject& frame = Element(scene, root, "Frame", {Center, {0, 0}, {90, 90}});
    Image(frame, "Sprites/UI/Panel", {1, 1, 1, 0.9f});
    engine::GameObject& glow = Element(scene, frame, "Glow", {Center, {0, 0}, {40, 40}});
    Image(glow, "Sprites/Fx/Star", {1, 1, 1, 0.5f});
    engine::GameObject& dog = Element(scene, root, "RawImage", {Center, {0, 0}, {84, 84}});
    Image(dog, content::DogSpritePath(level));
    // The dog's picture carries its level badge; the number is kept for whoever reads it but
    // not drawn over the badge.
    engine::GameObject& number = Element(scene, dog, "No", {Center, {-26, -21}, {36, 30}});
    Text(number, std::to_string(level), 22, Align::Center, {1, 1, 1, 0});
}

/// What the top bar hands on: where gained diamonds fly to, and the counters that open windows.
struct TopBarParts {
    engine::GameObject& diamondIcon;
    engine::Button& pathCoins;
    engine::Button& diamonds;
    /// Over the player's medal and rank, and over the level badge and name.
    engine::Button& rank;
    engine::Button& profile;
};

/// The top bar: the coin, diamond and path-coin counters on the left, the player on the right.
TopBarParts TopBar(engine::Scene& scene, engine::GameObject& canvas, CanvasManager& hud) {
    // Top bar: balances on the left, the player on the right.
    engine::GameObject& top =
        Element(scene, canvas, "TopBar", {Top, {0, 0}, {720, TopBarHeight}, {0.5f, 1}});
    Image(top, "", BarShade);

    const CounterParts coins =
        Counter(scene, top, "CoinPanel", {TopLeft, {16, -14}, {300, 60}, {0, 1}},
                "Sprites/Icons/Coin", "CoinText");
    hud.coinText = Ref(coins.number);
    hud.coinAnimation = Ref(coins.pill.AddComponent<engine::Animation>());
    hud.coinAnimation->AddClip("Bump", 0.3f, false);
    hud.coinContant = Ref(coins.icon);

    const CounterParts diamondCounter =
        Counter(scene, top, "DiamondPanel", {TopLeft, {16, -84}, {200, 52}, {0, 1}},
                "Sprites/Icons/Diamond", "DiamondText");
    hud.diamondText = Ref(diamondCounter.number);
    engine::GameObject& diamondIcon = diamondCounter.icon;
    diamondIcon.SetName("DiamondImg");
    diamondIcon.AddComponent<engine::Animator>().SetBool("isDiamondEffect", false);
    engine::GameObject& sparkle =
        Element(scene, diamondIcon, "Sparkle", {Center, {0, 0}, {80, 80}});
    sparkle.AddComponent<engine::Particles>().duration = 1;
    hud.diamondImg = Ref(diamondIcon);

    const CounterParts pathCoinCounter =
        Counter(scene, top, "PathCoinPanel", {TopLeft, {226, -84}, {190, 52}, {0, 1}},
                "Sprites/Icons/PathCoin", "PathCoinText");
    hud.pathCoinText = Ref(pathCoinCounter.number);

    // The player: level badge, name and experience bar; rank and income multiplier below.
    engine::GameObject& player =
        Element(scene, top, "PlayerPanel", {TopRight, {-16, -14}, {276, 122}, {1, 1}});
    Image(player, "", PillBack);
    engine::GameObject& lvBadge =
        Element(scene, player, "LevelBadge", {TopLeft, {10, -8}, {62, 62}, {0, 1}});
    Image(lvBadge, "Sprites/UI/Button", Gold);
    hud.playerLvText = Ref(Text(Element(scene, lvBadge, "PlayerLvText", {Center, {0, 2}, {54, 48}}),
                                "1", 32, Align::Center, Ink));
    hud.playerNameText =
        Ref(Text(Element(scene, player, "PlayerNameText", {TopLeft, {82, -6}, {184, 34}, {0, 1}}),
                 "", 26, Align::Left, White));
    engine::GameObject& expBar =
        Element(scene, player, "ExpBar", {TopLeft, {82, -44}, {182, 20}, {0, 1}});
    Image(expBar, "", {0.06f, 0.06f, 0.12f, 0.9f});
    engine::GameObject& expFill = Stretch(scene, expBar, "ExpFill", 3);
    auto& fill = Image(expFill, "", {0.42f, 0.9f, 0.42f, 1});
    fill.fillMethod = engine::UiImage::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    hud.expImg = Ref(fill);
    engine::GameObject& medal =
        Element(scene, player, "RankIcon", {BottomLeft, {12, 10}, {36, 36}, {0, 0}});
    Image(medal, "Sprites/medal1");
    hud.rankingText =
        Ref(Text(Element(scene, player, "RankingText", {BottomLeft, {54, 10}, {90, 36}, {0, 0}}),
                 "--", 26, Align::Left, White));
    hud.playerBuffText = Ref(
        Text(Element(scene, player, "PlayerBuffText", {BottomRight, {-12, 10}, {130, 36}, {1, 0}}),
             "Coins x1", 26, Align::Right, Gold));
    // Invisible buttons over the player open the leaderboard and the profile.
    engine::Button& rank = PlaysClick(MakeButton(
        scene, player, "RankBtn", {BottomLeft, {6, 4}, {150, 48}, {0, 0}}, "", {1, 1, 1, 0}));
    engine::Button& profile = PlaysClick(MakeButton(
        scene, player, "ProfileBtn", {TopLeft, {0, 0}, {276, 72}, {0, 1}}, "", {1, 1, 1, 0}));
    // The path coins open the exchange, the diamonds the diamond store.
    engine::Button& pathCoins = PlusButton(scene, pathCoinCounter.pill, pathCoinCounter.number);
    engine::Button& diamonds = PlusButton(scene, diamondCounter.pill, diamondCounter.number);
    return {diamondIcon, pathCoins, diamonds, rank, profile};
}

void IncomeLine(engine::Scene& scene, engine::GameObject& canvas, CanvasManager& hud) {
    // The income line: the income boost, the income per second, the speed.
    const float incomeTop = -TopBarHeight - 4;
    engine::GameObject& income =
        Element(scene, canvas, "IncomePanel", {Top, {0, incomeTop}, {290, 56}, {0.5f, 1}});
    Image(income, "", PillBack);
    hud.incomeSecText =
        Ref(Text(Element(scene, income, "IncomeSecText", {Center, {0, 0}, {274, 52}}), "0/s", 38,
                 Align::Center, Gold));
    hud.incomeSecText->fontName = "DejaVuSans-Bold";
    engine::GameObject& buffIncome =
        Element(scene, canvas, "BuffIncomeIcon",
                {TopLeft, {16, incomeTop}, {192, BoostPillHeight}, {0, 1}});
    Image(buffIncome, "", {0.18f, 0.45f, 0.25f, 0.92f});
    hud.buffIncomeIcon = Ref(buffIncome);
    hud.buffIncomeText = Ref(Text(Stretch(scene, buffIncome, "BuffIncomeText", 4), "",
                                  BoostTextSize, Align::Center, White));
    // What the boost does on the first line, its time left on the second.
    hud.buffIncomeText->wrap = true;
    engine::GameObject& buffSpeed =
        Element(scene, canvas, "BuffSpeedIcon",
                {TopRight, {-16, incomeTop}, {192, BoostPillHeight}, {1, 1}});
    Image(buffSpeed, "", {0.82f, 0.4f, 0.12f, 0.92f});
    hud.buffSpeedIcon = Ref(buffSpeed);
    hud.buffSpeedText = Ref(Text(Stretch(scene, buffSpeed, "BuffSpeedText", 4), "", BoostTextSize,
                                 Align::Center, White));
    hud.buffSpeedText->wrap = true;
    buffSpeed.SetActive(false);
    // The runners out of the places, under the row of places in front of the track.
    hud.pathContent = Ref(Text(Element(scene, canvas, "PathContent",
                                       {Bottom, {0, BottomBarHeight + 10}, {200, 36}, {0.5f, 0}}),
                               "0 / 0", 28, Align::Center, White));
}

/// What the bottom bar hands on: the quick-buy button, and the buttons of later features drawn
/// just above it.
struct BottomBarParts {
    QuickBuyFace quickBuy;
    CpeButton cpe;
    engine::Button& more;
};

BottomBarParts BottomBar(engine::Scene& scene, engine::GameObject& canvas, CanvasManager& hud) {
    // Bottom bar: speed-up, quick buy with its dog and price, shop.
    engine::GameObject& bottom =
        Element(scene, canvas, "BottomBar", {Bottom, {0, 0}, {720, BottomBarHeight}, {0.5f, 0}});
    Image(bottom, "", BarShade);

    auto& showBuild = MakeButton(scene, canvas, "ShowBuild",
                                 {Bottom, {0, 18}, {300, 124}, {0.5f, 0}}, "Sprites/BtnCoin");
    hud.showBuild = Ref(showBuild.gameObject());
    hud.showBuildImg = Ref(*showBuild.GetComponent<engine::UiImage>());
    engine::GameObject& shortShade = BuildShortShade(scene, showBuild.gameObject());
    engine::GameObject& price =
        Element(scene, showBuild.gameObject(), "Price", {Right, {-16, 2}, {168, 64}, {1, 0.5f}});
    hud.showBuildPriceText = Ref(Text(price, "0", 38, Align::Center, White));
    hud.showBuildPriceText->fontName = "DejaVuSans-Bold";
    engine::Handle<CanvasManager> self(&hud);
    showBuild.AddListener([self] {
        if (CanvasManager* c = self.Get()) {
            c->GetBuildByCoin();
        }
    });
    // On the left beside the board: the maker's task button, and the More button over it.
    const CpeButton cpe = BuildCpeButton(scene, canvas);
    engine::Button& more = BuildMoreButton(scene, canvas);

    auto& speedBtn = MakeButton(scene, canvas, "SpeedBtn",
                                {BottomLeft, {20, 24}, {150, 112}, {0, 0}}, "Sprites/BtnFree");
    SideButtonFace(scene, speedBtn.gameObject(), "Sprites/tp1", "Speed");
    speedBtn.gameObject().SetActive(false);
    hud.speedBtn = Ref(speedBtn);

    auto& shopBtn = MakeButton(scene, canvas, "ShopBtn",
                               {BottomRight, {-20, 24}, {150, 112}, {1, 0}}, "Sprites/BtnDiamond");
    SideButtonFace(scene, shopBtn.gameObject(), content::DogSpritePath(2), "Shop");
    // The free-offer marker: a small badge inside the button's top corner, on the canvas.
    engine::GameObject& freeIcon = Element(scene, shopBtn.gameObject(), "ShopFreeIcon",
                                           {TopRight, {-4, -4}, {64, 30}, {1, 1}});
    Image(freeIcon, "Sprites/BtnFree");
    LocalizedText(Stretch(scene, freeIcon, "Label", 3), "Free", 20).fontName = "DejaVuSans-Bold";
    freeIcon.SetActive(false);
    hud.shopFreeIcon = Ref(freeIcon);
    shopBtn.AddListener([self] {
        if (CanvasManager* c = self.Get()) {
            c->ShowShop();
        }
    });
    shopBtn.gameObject().SetActive(false);
    hud.shopBtn = Ref(shopBtn);
    return {{showBuild.gameObject(), shortShade, *hud.showBuildPriceText}, cpe, more};
}

/// What the side buttons hand on: the button over the quest button's face, which opens the
/// quest window, and the offerwall's entry.
struct SideButtonParts {
    engine::Button& questsOpen;
    OffersButton offers;
};

SideButtonParts SideButtons(engine::Scene& scene, engine::GameObject& canvas, CanvasManager& hud) {
    // Side buttons of later windows: the wheel, the quests and the offerwall.
    auto& spin =
        PlaysClick(MakeButton(scene, canvas, "Spin", {Right, {-16, 120}, {96, 96}, {1, 0.5f}},
                              "Sprites/UI/Button", Gold));
    engine::GameObject& spinCaption = Stretch(scene, spin.gameObject(), "Label");
    LocalizedText(spinCaption, "Spin", 24, Ink);
    // The wheel's button shows a small wheel above its caption.
    auto* captionRect = spinCaption.GetComponent<engine::RectTransform>();
    captionRect->SetAnchors({0, 0}, {1, 0});
    captionRect->SetPivot({0.5f, 0});
    captionRect->SetSizeDelta({-8, 30});
    captionRect->SetAnchoredPosition({0, 6});
    Image(Element(scene, spin.gameObject(), "Icon", {Top, {0, -6}, {58, 58}, {0.5f, 1}}),
          "Sprites/Dial/Icon")
        .raycastTarget = false;
    RaisedOverTheTrack(spin.gameObject());
    spin.gameObject().SetActive(false);
    hud.spin = Ref(spin.gameObject());
    const Place questsPlace{Right, {-16, 0}, {96, 96}, {1, 0.5f}};
    engine::GameObject& quests = Element(scene, canvas, "QuestsBtn", questsPlace);
    // A plate like the wheel's, its icon above its caption.
    Image(quests, "Sprites/UI/Button", Gold);
    RaisedOverTheTrack(quests);
    Image(Element(scene, quests, "Icon", {Top, {0, -6}, {58, 58}, {0.5f, 1}}), "Sprites/daily")
        .raycastTarget = false;
    engine::GameObject& questsCaption = Element(scene, quests, "Caption", SideCaption);
    LocalizedText(questsCaption, "Quests", 22, Ink);
    // A finished task: a red "!" badge on the button's corner and a "New" tag along its foot.
    engine::GameObject& questsNew =
        Element(scene, quests, "QuestsNew", {TopRight, {6, 6}, {34, 34}, {1, 1}});
    Image(questsNew, "Sprites/UI/Panel", {1, 0.22f, 0.2f, 1}).raycastTarget = false;
    Text(Stretch(scene, questsNew, "Mark"), "!", 24, Align::Center, White).fontName =
        "DejaVuSans-Bold";
    questsNew.SetActive(false);
    hud.questsNewObj = Ref(questsNew);
    // An invisible button over the whole face opens the window.
    engine::Button& questsOpen = PlaysClick(
        MakeButton(scene, quests, "Open", {Center, {0, 0}, questsPlace.size}, "", {1, 1, 1, 0}));
    quests.SetActive(false);
    hud.questsBtn = Ref(quests);
    const OffersButton offers = BuildOffersButton(scene, canvas);
    hud.quillo = Ref(offers.button);
    engine::GameObject& newTip =
        Element(scene, canvas, "NewTip", {Right, {-64, -44}, {76, 28}, {0.5f, 0.5f}});
    Image(newTip, "Sprites/UI/Panel", {1, 0.22f, 0.2f, 1}).raycastTarget = false;
    LocalizedText(Stretch(scene, newTip, "Label", 2), "NewTask", 20).fontName = "DejaVuSans-Bold";
    newTip.SetActive(false);
    hud.newTipObj = Ref(newTip);
    return {questsOpen, offers};
}

void LeftCoinPanel(engine::Scene& scene, engine::GameObject& canvas, CanvasManager& hud) {
    // The coin panel shown beside some windows.
    const CounterParts left =
        Counter(scene, canvas, "CoinTextLeft", {TopLeft, {16, -16}, {300, 60}, {0, 1}},
                "Sprites/Icons/Coin", "LeftCoinText");
    hud.leftCoinText = Ref(left.number);
    hud.coinTextLeft = Ref(left.pill);
    hud.coinTextLeft->SetActive(false);
}

void Effects(engine::Scene& scene, engine::GameObject& canvas, CanvasManager& hud,
             const WorldObjects& world) {
    // Effects.
    engine::GameObject& goldRain = Stretch(scene, canvas, "GoldRain");
    auto& rain = goldRain.AddComponent<engine::Particles>();
    rain.loop = true;
    hud.goldRainEffect = Ref(rain);
    engine::GameObject& destination =
        Element(scene, canvas, "DestinationEffect", {Center, {0, 0}, {10, 10}});
    hud.destinationEffect = Ref(destination.AddComponent<engine::Animation>());
    hud.destinationEffect->AddClip("Finish", 0.5f, false);
    if (world.trash) {
        if (engine::GameObject* smoke = world.trash->FindChild("Smoke")) {
            hud.trashSmokeEffect = Ref(*smoke->GetComponent<engine::Particles>());
        }
        hud.trash = Ref(*world.trash);
    }
    hud.pathCapacity = engine::Handle<engine::GameObject>(world.pathCapacity);
}

/// The windows of later features that the HUD's own buttons open.
struct OpenedWindows {
    engine::GameObject& exchange;
    engine::GameObject& speedUp;
    engine::GameObject& dial;
    engine::GameObject& balloonPage;
};

/// The windows of later features, hidden. Each is built after the windows it opens, whose
/// handles it is given, and all are then put in the order they are drawn in.
OpenedWindows LaterWindows(engine::Scene& scene, engine::GameObject& canvas, CanvasManager& hud) {
    engine::GameObject& exchange = BuildExchange(scene, canvas);
    engine::GameObject& diamondStore = BuildDiamondStore(scene, canvas, exchange);
    engine::GameObject& store = BuildShop(scene, canvas, exchange);
    engine::GameObject& balloonPage = BuildBalloonPage(scene, canvas);
    engine::GameObject& speedUp = BuildSpeedUp(scene, canvas, diamondStore);
    engine::GameObject& dial = BuildDial(scene, canvas);
    hud.store = Ref(store);
    hud.diamondStore = Ref(diamondStore);
    hud.OfflineWindow = Ref(BuildOfflineWindow(scene, canvas, hud.diamondStore));
    hud.buildingUnlock = Ref(BuildUnitUnlock(scene, canvas));
    hud.buildingFreeUp = Ref(BuildFreeUp(scene, canvas, store));
    hud.lvUpView = Ref(BuildLevelUp(scene, canvas));
    hud.questsView = Ref(BuildQuests(scene, canvas));
    hud.congratulationView = Ref(BuildCongratulation(scene, canvas));
    hud.rateView = Ref(BuildRateQuestion(scene, canvas));
    // Drawn in this order above the HUD: the unit shop; the balloon's page, the speed-up window
    // and the wheel below the diamond store they open when the diamonds are short; the exchange
    // over the store; then the windows that come by themselves. The store and the exchange also
    // move to the top of the windows whenever they open.
    engine::GameObject* drawn[] = {&store,
                                   &balloonPage,
                                   &speedUp,
                                   &dial,
                                   &diamondStore,
                                   &exchange,
                                   hud.OfflineWindow.Get(),
                                   hud.buildingUnlock.Get(),
                                   hud.buildingFreeUp.Get(),
                                   hud.lvUpView.Get(),
                                   hud.questsView.Get(),
                                   hud.congratulationView.Get(),
                                   hud.rateView.Get()};
    for (engine::GameObject* window : drawn) {
        window->transform().SetAsLastSibling();
    }
    return {exchange, speedUp, dial, balloonPage};
}

/// The gain banner: one picture and line per kind of gain (speed, income, gift boxes).
void Banner(engine::Scene& scene, engine::GameObject& canvas, CanvasManager& hud) {
    engine::GameObject& bannerObject =
        Element(scene, canvas, "Banner", {Center, {0, 260}, {520, 140}});
    Image(bannerObject, "Sprites/UI/Panel", {1, 1, 1, 0.95f});
    engine::GameObject& icons = Stretch(scene, bannerObject, "Icons");
    engine::GameObject& back = Stretch(scene, icons, "Back");
    Image(back, "", {0, 0, 0, 0});
    const char* iconSprites[] = {"Sprites/Congratulation_5", "Sprites/Congratulation_4",
                                 "Sprites/Congratulation_2"};
    const char* iconNames[] = {"SpeedIcon", "IncomeIcon", "BoxesIcon"};
    // Each picture comes with a line that says what the player just got.
    const char* captionKeys[] = {"BannerSpeed", "BannerIncome", "BannerBoxes"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& icon =
            Element(scene, icons, iconNames[i], {Center, {-170, 0}, {110, 110}});
        Image(icon, iconSprites[i]);
        engine::GameObject& caption =
            Element(scene, icon, "Caption", {Center, {225, 0}, {320, 90}});
        LocalizedText(caption, captionKeys[i], 34, Ink).fontName = "DejaVuSans-Bold";
        icon.SetActive(false);
    }
    bannerObject.SetActive(false);
    bannerObject.AddComponent<BannerWindowView>();
    hud.banner = Ref(bannerObject);
}

/// A gained diamond's burst, which flies into the diamond counter.
void DiamondAnimation(engine::Scene& scene, engine::GameObject& canvas, CanvasManager& hud,
                      engine::GameObject& diamondIcon) {
    engine::GameObject& diamondOverlay = Stretch(scene, canvas, "DiamondAnimation");
    engine::GameObject& diamondBurst =
        Element(scene, diamondOverlay, "Burst", {Center, {0, 0}, {240, 240}});
    // The burst plays over the level-up window while its slots are taken one by one; it is a
    // picture only and must not swallow the next tap.
    Image(diamondBurst, "Sprites/Fx/DiamondBurst").raycastTarget = false;
    diamondBurst.AddComponent<DiamondBurst>().target =
        engine::Handle<engine::GameObject>(&diamondIcon);
    diamondOverlay.SetActive(false);
    hud.diamondAnimation = Ref(diamondOverlay);
}

engine::GameObject& WarningLine(engine::Scene& scene, engine::GameObject& canvas,
                                CanvasManager& hud) {
    // A notice is a solid card, so that whatever lies under it (a shop row) does not show
    // through, and its text wraps onto up to three lines at the game's body size.
    // Presses pass through the card to what lies under it; only its Undo button takes them.
    engine::GameObject& warning = Element(scene, canvas, "Warning", {Center, {0, 120}, {640, 150}});
    Image(warning, "Sprites/UI/Panel", {0.2f, 0.23f, 0.36f, 1}).raycastTarget = false;
    engine::Label& notice =
        Text(Stretch(scene, warning, "Text", NoticeLine::Margin), "", 30, Align::Center, White);
    notice.wrap = true;
    notice.fontName = "DejaVuSans-Bold";
    auto& noticeLine = warning.AddComponent<NoticeLine>();
    noticeLine.text = Ref(notice);
    auto& undo = MakeButton(scene, warning, "UndoBtn", {Right, {-16, 0}, {200, 84}, {1, 0.5f}},
                            "Sprites/BtnFree");
    LocalizedText(Stretch(scene, undo.gameObject(), "Label", 8), "Undo", 30).fontName =
        "DejaVuSans-Bold";
    engine::Handle<NoticeLine> noticeHandle(&noticeLine);
    undo.AddListener([noticeHandle] {
        if (NoticeLine* n = noticeHandle.Get()) {
            n->Undo();
        }
    });
    undo.gameObject().SetActive(false);
    noticeLine.undoBtn = Ref(undo.gameObject());
    warning.SetActive(false);
    hud.Warning = Ref(warning);
    return warning;
}

/// The tutorial's layer, drawn above every window.
void TutorialLayer(engine::Scene& scene, engine::GameObject& canvas, CanvasManager& hud) {
    engine::GameObject& layer = BuildGuideLayer(scene, canvas);
    hud.GuideLayer = Ref(layer);
    hud.guide = layer.GetComponent<Guide>()->guide;
    hud.guideEffec = Ref(*hud.guide->GetComponent<engine::Particles>());
}

/// The dark cover under the start-up fade, and the loading overlay of a rewarded request.
/// Returns the cover's picture.
engine::UiImage& Covers(engine::Scene& scene, engine::GameObject& canvas, CanvasManager& hud) {
    engine::GameObject& black = Stretch(scene, canvas, "Black");
    engine::UiImage& cover = Image(black, "", {0, 0, 0, 0.6f});

    engine::GameObject& loading = Stretch(scene, canvas, "Loading");
    Image(loading, "", Shade);
    // The overlay of the loading pause: a dimmed screen with a turning star and its caption.
    engine::GameObject& spinner = Element(scene, loading, "Spinner", {Center, {0, 0}, {120, 120}});
    Image(spinner, "Sprites/Fx/Star", Gold).raycastTarget = false;
    spinner.AddComponent<Spinner>();
    LocalizedText(Element(scene, loading, "Text", {Center, {0, -110}, {560, 60}}), "LoadingVideo",
                  36, White);
    loading.SetActive(false);
    hud.Loading = Ref(loading);
    return cover;
}

}  // namespace

void RegisterHudTemplates(engine::Resources& resources) {
    RegisterQuestTemplates(resources);
    for (int level = 1; level <= 40; ++level) {
        resources.RegisterTemplate("Prefabs/BuildIcon/BICON" + std::to_string(level),
                                   [level](engine::GameObject& root) { BuildIcon(root, level); });
    }
}

HudParts BuildHud(engine::Scene& scene, const WorldObjects& world) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto& hud = canvas.AddComponent<CanvasManager>();
    // Drawn in this order: the bars and buttons, the windows, then what lies over every window.
    const TopBarParts top = TopBar(scene, canvas, hud);
    IncomeLine(scene, canvas, hud);
    const BottomBarParts bottom = BottomBar(scene, canvas, hud);
    const SideButtonParts side = SideButtons(scene, canvas, hud);
    LeftCoinPanel(scene, canvas, hud);
    Effects(scene, canvas, hud, world);
    const OpenedWindows windows = LaterWindows(scene, canvas, hud);
    Banner(scene, canvas, hud);
    DiamondAnimation(scene, canvas, hud, top.diamondIcon);
    engine::GameObject& warning = WarningLine(scene, canvas, hud);
    TutorialLayer(scene, canvas, hud);
    engine::UiImage& black = Covers(scene, canvas, hud);
    // Above the covers: the leaderboard and the profile.
    engine::GameObject& rank = BuildRank(scene, canvas);
    engine::GameObject& profile = BuildProfile(scene, canvas);
    // The HUD's buttons and counters open their windows.
    Opens(top.pathCoins, windows.exchange);
    Opens(top.diamonds, *hud.diamondStore);
    Opens(PlaysClick(*hud.speedBtn), windows.speedUp);
    Opens(*hud.spin->GetComponent<engine::Button>(), windows.dial);
    Opens(side.questsOpen, *hud.questsView);
    Opens(top.rank, rank);
    Opens(top.profile, profile);
    return {canvas, hud,     windows.balloonPage, bottom.quickBuy, *hud.coinText,
            black,  warning, bottom.cpe,          bottom.more,     side.offers};
}

}  // namespace scene_parts
