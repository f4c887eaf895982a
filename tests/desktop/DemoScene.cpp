/*
 * Builds a showcase scene from fixed sample data: a board of dogs with runners on a loop around
 * it, a top bar, a coin pop-up and a shop window. BuildDemoScene registers the sprites first and
 * then creates the objects inside one batch. The camera comes before the world and the pop-up,
 * since both project world points through it. Small helpers create an object with its component
 * and return a reference, so the caller can set the rest. Once built, DemoRunner and DemoPopup
 * supply the motion, moving their own objects on each Update.
 */
#include "desktop/DemoScene.h"

#include <cmath>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Trail.h"
#include "platform/engine/UiImage.h"
#include "platform/services/ITextShaper.h"
#include "platform/services/Services.h"
#include "scene/content/ContentLibrary.h"

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Label;
using engine::RectTransform;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;

// The board lies in the x-z plane: columns along x, rows along z (away from the camera).
constexpr int Columns = 5;
constexpr int Rows = 3;
constexpr float BlockPitch = 13;
constexpr float BlockSize = 12.5f;
// The track is a loop of this half-width and half-depth around the board.
constexpr float TrackHalfX = 36;
// The outer blocks reach x = 26 + 6.25 = 32.25, so the loop at 36 with its 5 wide pieces clears
// them. Moving one of these values means checking the others.
constexpr float TrackHalfZ = 27;
constexpr float TrackPitch = 12;

// Takes the colour as 0xRRGGBB and the alpha apart from it: 0xFFE082 becomes 255/255, 224/255 and
// 130/255. Bits above the lower 24 are ignored.
Color Hex(unsigned rgb, float alpha = 1) {
    return {float((rgb >> 16) & 0xFF) / 255, float((rgb >> 8) & 0xFF) / 255,
            float(rgb & 0xFF) / 255, alpha};
}

// Callers give `at` in world coordinates even for a child: a dog gets its block's position plus an
// offset. The orders used here run from -2 for the track through 0 for blocks and 2 for dogs to 4
// for the balloon, and higher ones are drawn on top.
engine::SpriteRenderer& WorldSprite(Scene& scene, const std::string& name, GameObject* parent,
                                    Vector3 at, const std::string& sprite, Vector2 size,
                                    int order) {
    GameObject& object = scene.CreateObject(name, parent);
    object.transform().SetPosition(at);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.size = size;
    renderer.sortingOrder = order;
    return renderer;
}

/// A point on the track loop, t in [0, 1) going round anticlockwise seen from above.
Vector3 TrackPoint(float t) {
    const float w = 2 * TrackHalfX, d = 2 * TrackHalfZ, length = 2 * (w + d);
    // Keeps only the fraction of t, so a phase that grows past 1 simply goes round again. The loop
    // is 2 * (72 + 54) = 252 units long, and s is used up side by side: t = 0.5 gives 126, which
    // passes the near and right sides exactly and lands on the far right corner (36, 0, 27).
    float s = (t - std::floor(t)) * length;
    if (s < w) {
        return {-TrackHalfX + s, 0, -TrackHalfZ};
    }
    s -= w;
    if (s < d) {
        return {TrackHalfX, 0, -TrackHalfZ + s};
    }
    s -= d;
    if (s < w) {
        return {TrackHalfX - s, 0, TrackHalfZ};
    }
    s -= w;
    return {-TrackHalfX, 0, TrackHalfZ - s};
}

/// Runs a dog round the track, so that its trail has something to follow.
class DemoRunner : public engine::Component {
public:
    // Divides the time step in Update, so it must not be zero.
    float lapSeconds = 9;
    // Position counted in laps. It is never wrapped here because TrackPoint drops the whole laps.
    float phase = 0;
    void Update(float dt) override {
        phase += dt / lapSeconds;
        Vector3 p = TrackPoint(phase);
        // The height swings between 3.5 and 4.1. The sine's absolute value repeats every pi / 60
        // of a lap, which is about 0.47 s at 9 s a lap.
        p.y = 3.5f + 0.6f * std::fabs(std::sin(phase * 60));  // a little bounce in its step
        transform().SetPosition(p);
    }
};

/// Floats a coin pop-up up from its start and lets it fade, then starts again.
class DemoPopup : public engine::Component {
public:
    // Must be set by whoever adds the component: Update overwrites the position with start plus
    // the rise, so a position set only on the rect would be lost.
    Vector2 start;
    // Starts above zero, so the pop-up is already 12 units up when the scene first shows it.
    float age = 0.3f;
    void Update(float dt) override {
        age += dt;
        if (age > 1.6f) {
            age = 0;
        }
        auto* rect = GetComponent<RectTransform>();
        rect->SetAnchoredPosition({start.x, start.y + age * 40});
        // Opaque for the first 1.1 s, then down to nothing over 0.5 s: at age 1.35 alpha is 1 -
        // 0.25 / 0.5 = 0.5. The lower bound catches rounding just below zero at the end.
        const float alpha = age < 1.1f ? 1 : std::max(0.0f, 1 - (age - 1.1f) / 0.5f);
        for (auto& handle : labels) {
            engine::Graphic* label = handle.Get();
            // A handle can come back empty, and the remaining ones must still fade.
            if (!label) {
                continue;
            }
            Color c = label->color();
            c.a = alpha;
            label->SetColor(c);
        }
    }
    // Holds whatever should fade together, pictures as well as text.
    std::vector<engine::Handle<engine::Graphic>> labels;
};

// Anchors are fractions of the parent, and `size` is added to the span between them. With equal
// anchors it is the plain size; with stretched ones it is the difference, so the shop title's
// {-140, 56} in a 680 wide window is 540 wide. Positions have y pointing up, which is why offsets
// from a top edge are negative.
RectTransform& Element(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchorMin,
                       Vector2 anchorMax, Vector2 pivot, Vector2 at, Vector2 size) {
    GameObject& object = scene.CreateObject(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

engine::UiImage& Picture(RectTransform& rect, const std::string& sprite, Color colour = {}) {
    auto& image = rect.gameObject().AddComponent<engine::UiImage>();
    // With no sprite name the image is left without one and serves as a plain coloured panel, as
    // the bars and list rows use it.
    if (!sprite.empty()) {
        image.SetSprite(sprite);
    }
    image.SetColor(colour);
    return image;
}

// Puts the label on the rect's own object. Where that object already carries a picture, callers
// first make a child element for the text.
Label& Text(RectTransform& rect, const std::string& text, int size, Color colour,
            Label::Alignment alignment = Label::Alignment::Center, const char* font = "") {
    auto& label = rect.gameObject().AddComponent<Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(colour);
    label.alignment = alignment;
    label.fontName = font;
    return label;
}

/// A button with a face and a centred caption.
engine::Button& CaptionButton(Scene& scene, const std::string& name, GameObject* parent,
                              Vector2 anchor, Vector2 at, Vector2 size, const std::string& face,
                              const std::string& caption, int fontSize) {
    RectTransform& rect = Element(scene, name, parent, anchor, anchor, {0.5f, 0.5f}, at, size);
    Picture(rect, face);
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    // The caption stretches with the button and is inset by 16 and 8, so a 196 by 78 button leaves
    // 180 by 70 for the text, moved up by 4. Best fit then sizes longer captions to that area.
    RectTransform& text =
        Element(scene, "Text", &rect.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {-16, -8});
    Text(text, caption, fontSize, {1, 1, 1, 1}, Label::Alignment::Center, "DejaVuSans-Bold")
        .bestFit = true;
    return button;
}

void RegisterSprites(Scene& scene) {
    for (content::GeneratedSprite& sprite : content::GenerateSprites()) {
        // A sprite that is already registered under the path is kept, so generated pictures never
        // replace one and a second build of the scene is harmless here.
        if (!scene.resources().HasSprite(sprite.path)) {
            scene.resources().RegisterSprite(sprite.path, std::move(sprite.image));
        }
    }
}

engine::Camera& BuildCamera(Scene& scene) {
    GameObject& object = scene.CreateObject("Main Camera");
    // From a height of 118, a 58 degree tilt meets the ground about 74 units ahead, near z = -35.
    // The near side of the loop is at z = -27, so board and track lie above the middle of the
    // picture.
    object.transform().SetPosition({0, 118, -109});
    object.transform().SetLocalEulerAngles({58, 0, 0});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = 50;
    return camera;
}

void BuildWorld(Scene& scene, engine::Camera& camera) {
    GameObject& world = scene.CreateObject("World");

    // The track: straight pieces round the loop. Sprites face the camera, so each piece is
    // turned and stretched to lie along its stretch of the loop as the camera sees it.
    GameObject& track = scene.CreateObject("Track", &world);
    // Each piece covers 252 / 28 = 9 units, and the corners at 72, 126 and 198 fall on piece ends,
    // so no piece is skipped. A count such as 27 would put pieces across corners, and those are
    // left out below.
    constexpr int Pieces = 28;
    for (int i = 0; i < Pieces; ++i) {
        const Vector3 a = TrackPoint(float(i) / Pieces), b = TrackPoint(float(i + 1) / Pieces);
        if (std::fabs(a.x - b.x) > 1e-3f && std::fabs(a.z - b.z) > 1e-3f) {
            continue;  // a piece across a corner; its neighbours meet there
        }
        const Vector3 mid = (a + b) * 0.5f;
        const Vector3 sa = camera.WorldToScreenPoint(a), sb = camera.WorldToScreenPoint(b);
        const Vector3 sm = camera.WorldToScreenPoint(mid);
        const float dx = sb.x - sa.x, dy = sb.y - sa.y;
        // The length is measured in pixels on screen and turned back into units at the depth of
        // the piece's middle, since the sprite lies flat to the camera and not on the ground.
        const float lengthUnits = std::sqrt(dx * dx + dy * dy) / camera.PixelsPerUnitAt(sm.z);
        // The extra 1.6 makes neighbouring pieces overlap a little, which hides the joints.
        auto& piece =
            WorldSprite(scene, "Piece", &track, mid, "Sprites/Track", {lengthUnits + 1.6f, 5}, -2);
        // Screen y points down; the engine turns counter-clockwise as seen.
        piece.transform().SetLocalEulerAngles({0, 0, -std::atan2(dy, dx) * engine::RadToDeg});
    }
    // Sixteen markers, 15.75 units apart and starting half a step in, raised slightly above the
    // track.
    for (int i = 0; i < 16; ++i) {
        const Vector3 p = TrackPoint((float(i) + 0.5f) / 16);
        WorldSprite(scene, "PathMarker", &track, {p.x, 0.2f, p.z}, "Sprites/PathMarker",
                    {2.6f, 2.6f}, -1);
    }
    WorldSprite(scene, "Start", &track, {-TrackHalfX + 8, 0.3f, -TrackHalfZ}, "Sprites/TrackStart",
                {8, 8}, -1);
    WorldSprite(scene, "Finish", &track, {-TrackHalfX + 22, 0.3f, -TrackHalfZ},
                "Sprites/TrackFinish", {8, 8}, -1);

    // The board: blocks with dogs of several levels, a running unit's floor, a gift box.
    GameObject& board = scene.CreateObject("Blocks", &world);
    // A positive number is a dog's level, 0 an empty block and -1 a gift box. The list runs left
    // to right, beginning with the row farthest from the camera.
    const int levels[Rows * Columns] = {1, 1, 2, 3, 0, 4, 5, 5, -1, 7, 9, 12, 16, 20, 28};
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const int index = row * Columns + column;
            // Centres the grid on the origin: column 0 is at x = -2 * 13 = -26, and row 0 at z = 1
            // * 13 * 0.92 = 11.96. The 0.92 pulls the rows closer together than the columns.
            const Vector3 at{(float(column) - (Columns - 1) / 2.0f) * BlockPitch, 0,
                             (float(Rows - 1 - row) - (Rows - 1) / 2.0f) * BlockPitch * 0.92f};
            // Block 3 holds the level 3 dog that is also the first runner, so it gets the other
            // floor and its dog is drawn faint.
            const bool running = index == 3;
            auto& block = WorldSprite(scene, "Block" + std::to_string(index), &board, at,
                                      running ? "Sprites/BlockFloorRun" : "Sprites/Block",
                                      {BlockSize, BlockSize}, 0);
            const int level = levels[index];
            // Marks the two level 5 dogs standing side by side, at indices 6 and 7.
            if (level == 5) {
                WorldSprite(scene, "Highlight", &block.gameObject(), at + Vector3{0, 0.1f, 0},
                            "Sprites/BlockHighlight", {BlockSize, BlockSize}, 1);
            }
            if (level > 0) {
                auto& dog = WorldSprite(scene, "Unit", &block.gameObject(), at + Vector3{0, 3, 0},
                                        content::DogSpritePath(level), {11, 11}, 2);
                if (running) {
                    dog.color = {1, 1, 1, 0.45f};  // out on the track
                }
            } else if (level < 0) {
                WorldSprite(scene, "GiftBox", &block.gameObject(), at + Vector3{0, 3, 0},
                            "Sprites/box", {9, 9}, 2);
            }
        }
    }

    // Runners on the track, each with a trail.
    GameObject& runners = scene.CreateObject("Runners", &world);
    const int runnerLevels[] = {3, 6, 10, 14};
    const unsigned trailColours[] = {0xFFD54F, 0x4FC3F7, 0xFF8A65, 0xBA68C8};
    for (int i = 0; i < 4; ++i) {
        auto& runner = WorldSprite(scene, "Runner" + std::to_string(i), &runners,
                                   TrackPoint(float(i) * 0.25f + 0.05f),
                                   content::DogSpritePath(runnerLevels[i]), {8, 8}, 3);
        auto& mover = runner.gameObject().AddComponent<DemoRunner>();
        // The same value that placed the sprite; with another one the first Update would carry the
        // runner to a different part of the loop and drag its trail across.
        mover.phase = float(i) * 0.25f + 0.05f;
        auto& trail = runner.gameObject().AddComponent<engine::Trail>();
        trail.time = 0.45f;
        trail.width = 3;
        trail.minVertexDistance = 0.4f;
        // Each key pairs a value with its place along the trail, from 0 to 1. The trail goes from
        // the runner's colour to white while its alpha falls from 0.9 to 0.
        const engine::Trail::ColorKey colours[] = {{Hex(trailColours[i]), 0}, {{1, 1, 1, 1}, 1}};
        const engine::Trail::AlphaKey alphas[] = {{0.9f, 0}, {0, 1}};
        trail.SetGradient(colours, 2, alphas, 2);
    }

    // The trash bin beside the board, the balloon drifting above it, a merge burst.
    WorldSprite(scene, "Trash", &world, {TrackHalfX - 6, 0, -TrackHalfZ - 9}, "Sprites/Trash",
                {10, 10}, 1);
    WorldSprite(scene, "Balloon", &world, {20, 9, 20}, "Sprites/Balloon", {8, 12}, 4);
    GameObject& burst = scene.CreateObject("MergeEffect", &world);
    // This is the centre of block 4, at the right end of the far row, raised by 4. It repeats the
    // board's arithmetic, so a change to the row spacing has to be made here too.
    burst.transform().SetPosition({2 * BlockPitch, 4, BlockPitch * 0.92f});
    burst.transform().SetLocalScale({14, 14, 14});
    auto& particles = burst.AddComponent<engine::Particles>();
    particles.duration = 1.4f;
    // Looping keeps the burst on show for as long as the scene runs.
    particles.loop = true;
    particles.playOnAwake = true;
}

void BuildTopBar(Scene& scene, GameObject& canvas) {
    RectTransform& bar =
        Element(scene, "TopBar", &canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 116});
    Picture(bar, "", Hex(0x1B2A41, 0.82f));
    struct Balance {
        const char* name;
        const char* icon;
        const char* amount;
        float x, width;
    };
    // The offsets are laid out by hand: coins take 16 to 212, diamonds 226 to 376, and the speed
    // boost below begins at 392. Widening one means moving those to its right.
    const Balance balances[] = {{"Coin", "Sprites/Icons/Coin", "1.25M", 16, 196},
                                {"Diamond", "Sprites/Icons/Diamond", "350", 226, 150}};
    for (const Balance& b : balances) {
        RectTransform& pill = Element(scene, b.name, &bar.gameObject(), {0, 1}, {0, 1}, {0, 1},
                                      {b.x, -22}, {b.width, 58});
        Picture(pill, "", Hex(0x0E1726, 0.75f));
        RectTransform& icon = Element(scene, "Icon", &pill.gameObject(), {0, 0.5f}, {0, 0.5f},
                                      {0.5f, 0.5f}, {28, 0}, {64, 64});
        Picture(icon, b.icon).preserveAspect = true;
        // In the 196 wide pill the text area is 124 wide and shifted right by 30, so it runs from
        // 66 to 190 and stays clear of the icon, which ends at 60.
        RectTransform& text = Element(scene, "Text", &pill.gameObject(), {0, 0}, {1, 1},
                                      {0.5f, 0.5f}, {30, 0}, {-72, 0});
        Text(text, b.amount, 32, {1, 1, 1, 1}, Label::Alignment::Left, "DejaVuSans-Bold");
    }
    // The player's level and experience bar.
    RectTransform& level =
        Element(scene, "Level", &bar.gameObject(), {1, 1}, {1, 1}, {1, 1}, {-20, -14}, {200, 40});
    Text(level, "Lv 12", 28, Hex(0xFFE082), Label::Alignment::Right, "DejaVuSans-Bold");
    RectTransform& back =
        Element(scene, "ExpBar", &bar.gameObject(), {1, 1}, {1, 1}, {1, 1}, {-20, -62}, {200, 28});
    Picture(back, "Sprites/UI/Bar");
    RectTransform& fill =
        Element(scene, "Fill", &back.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& fillImage = Picture(fill, "Sprites/UI/BarFill");
    fillImage.fillMethod = engine::UiImage::FillMethod::Horizontal;
    // The fill picture keeps the full size of the bar and is cut to 62 percent, so its shape is
    // not squeezed.
    fillImage.SetFillAmount(0.62f);
    // A speed boost with its time running out as a radial sweep.
    RectTransform& boost = Element(scene, "SpeedBoost", &bar.gameObject(), {0, 1}, {0, 1}, {0, 1},
                                   {392, -16}, {70, 70});
    Picture(boost, "Sprites/tp1", Hex(0x4A5568, 0.8f)).preserveAspect = true;
    // Covers the dimmed copy of the same picture exactly, so the part swept away shows the dark
    // one beneath.
    RectTransform& timer =
        Element(scene, "Timer", &boost.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& sweep = Picture(timer, "Sprites/tp1");
    sweep.fillMethod = engine::UiImage::FillMethod::Radial360;
    sweep.SetFillAmount(0.7f);
}

void BuildCoinPopup(Scene& scene, GameObject& canvas, engine::Camera& camera) {
    const Vector3 over = camera.WorldToScreenPoint({2, 7, -TrackHalfZ});
    // Anchored to the canvas's top left corner. Screen y points down and canvas y up, hence the
    // sign change: a screen point (300, 200) becomes (300, -200). It is worked out once, so the
    // pop-up would not follow a camera that moves later.
    RectTransform& popup = Element(scene, "CoinPopup", &canvas, {0, 1}, {0, 1}, {0.5f, 0.5f},
                                   {over.x, -over.y}, {170, 50});
    RectTransform& icon = Element(scene, "Icon", &popup.gameObject(), {0, 0.5f}, {0, 0.5f},
                                  {0.5f, 0.5f}, {22, 0}, {44, 44});
    auto& iconImage = Picture(icon, "Sprites/Icons/Coin");
    // Keeps the icon from catching presses meant for what lies under it.
    iconImage.raycastTarget = false;
    RectTransform& text = Element(scene, "Text", &popup.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                  {26, 0}, {-52, 0});
    auto& label =
        Text(text, "+12.5K", 30, Hex(0xFFE45C), Label::Alignment::Left, "DejaVuSans-Bold");
    auto& mover = popup.gameObject().AddComponent<DemoPopup>();
    mover.start = {over.x, -over.y};
    mover.labels = {engine::Handle<engine::Graphic>(&label),
                    engine::Handle<engine::Graphic>(&iconImage)};
}

void BuildWindow(Scene& scene) {
    GameObject& layer = scene.CreateObject("WindowCanvas");
    layer.AddComponent<RectTransform>();
    // Places the window above the main canvas, which keeps its default order.
    layer.AddComponent<engine::Canvas>().sortingOrder = 10;

    RectTransform& window =
        Element(scene, "ShopWindow", &layer, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 18}, {680, 590});
    Picture(window, "Sprites/UI/Panel", Hex(0xFFF6E6));

    RectTransform& title = Element(scene, "Title", &window.gameObject(), {0, 1}, {1, 1}, {0.5f, 1},
                                   {0, -18}, {-140, 56});
    Text(title, "Dog Shop", 40, Hex(0x5B3A1E), Label::Alignment::Center, "DejaVuSans-Bold");

    RectTransform& close = Element(scene, "Close", &window.gameObject(), {1, 1}, {1, 1},
                                   {0.5f, 0.5f}, {-40, -42}, {64, 64});
    Picture(close, "Sprites/UI/Close");
    // The listener keeps a reference to this object. The close button sits inside the window and
    // only deactivates it, so the object stays in the scene, hidden.
    GameObject& windowObject = window.gameObject();
    close.gameObject().AddComponent<engine::Button>().AddListener(
        [&windowObject] { windowObject.SetActive(false); });

    // The German line shows the umlauts and ß; the Arabic one is joined and put right to left.
    RectTransform& german = Element(scene, "German", &window.gameObject(), {0, 1}, {1, 1},
                                    {0.5f, 1}, {0, -80}, {-60, 40});
    Text(german, "Händler: Größe, Straße", 28, Hex(0x3D2B1F));
    std::string arabic = "مرحبا بالعالم — ٣ كلاب";
    // The shaper is optional: without one the label gets the text as it is written here.
    if (platform::Services::Has<platform::ITextShaper>()) {
        arabic = platform::Services::Get<platform::ITextShaper>().Fix(arabic, 0);
    }
    RectTransform& arabicLine = Element(scene, "Arabic", &window.gameObject(), {0, 1}, {1, 1},
                                        {0.5f, 1}, {0, -122}, {-60, 44});
    Text(arabicLine, arabic, 30, Hex(0x3D2B1F), Label::Alignment::Center, "arabicfont");

    CaptionButton(scene, "BuyBtn", &window.gameObject(), {0.5f, 1}, {-215, -206}, {196, 78},
                  "Sprites/BtnCoin", "Buy", 32);
    CaptionButton(scene, "VideoBtn", &window.gameObject(), {0.5f, 1}, {0, -206}, {196, 78},
                  "Sprites/BtnDiamond", "Upgrade", 32);
    // Present but not pressable, to show a button's disabled look next to two active ones.
    CaptionButton(scene, "FreeBtn", &window.gameObject(), {0.5f, 1}, {215, -206}, {196, 78},
                  "Sprites/BtnFree", "Free", 32)
        .interactable = false;

    // The unit list: 40 entries in a clipped scroll view.
    RectTransform& view = Element(scene, "UnitList", &window.gameObject(), {0, 0}, {1, 0},
                                  {0.5f, 0}, {0, 30}, {-60, 290});
    Picture(view, "", Hex(0x6B4A2B, 0.18f));
    auto& scroll = view.gameObject().AddComponent<engine::ScrollView>();
    constexpr float RowHeight = 92;
    constexpr int Entries = 40;
    // Anchored and pivoted at the top, so the 92 * 40 = 3680 units of rows extend downwards from
    // the edge of the view.
    RectTransform& content = Element(scene, "Content", &view.gameObject(), {0, 1}, {1, 1},
                                     {0.5f, 1}, {0, 0}, {0, RowHeight * Entries});
    scroll.content = content;
    const char* names[] = {"Pup",   "Terrier", "Beagle", "Corgi",   "Poodle",
                           "Husky", "Collie",  "Boxer",  "Pointer", "Setter"};
    for (int i = 0; i < Entries; ++i) {
        const int level = i + 1;
        // Entry 3 begins 2 * 92 = 184 below the top. Being 8 shorter than the row height, each row
        // leaves a strip of background before the next.
        RectTransform& row =
            Element(scene, "Entry" + std::to_string(level), &content.gameObject(), {0, 1}, {1, 1},
                    {0.5f, 1}, {0, -RowHeight * float(i)}, {-12, RowHeight - 8});
        Picture(row, "", i % 2 ? Hex(0xFFFFFF, 0.55f) : Hex(0xFFE9C7, 0.8f));
        RectTransform& icon = Element(scene, "Icon", &row.gameObject(), {0, 0.5f}, {0, 0.5f},
                                      {0.5f, 0.5f}, {50, 0}, {78, 78});
        Picture(icon, content::DogSpritePath(level)).raycastTarget = false;
        // A row is 608 wide, so the name spans 100 to 378, between the icon ending at 89 and the
        // price button beginning at 408.
        RectTransform& name = Element(scene, "Name", &row.gameObject(), {0, 0}, {1, 1}, {0, 0.5f},
                                      {100, 0}, {-330, 0});
        name.SetAnchoredPosition({100, 0});
        Text(name, std::string(names[i % 10]) + " · Lv " + std::to_string(level), 28, Hex(0x4A3520),
             Label::Alignment::Left);
        RectTransform& price = Element(scene, "PriceBtn", &row.gameObject(), {1, 0.5f}, {1, 0.5f},
                                       {1, 0.5f}, {-10, 0}, {190, 66});
        // Agrees with the "Lv 12" shown in the top bar.
        const bool locked = level > 12;
        Picture(price, locked ? "Sprites/UI/Button" : "Sprites/BtnCoin");
        price.gameObject().AddComponent<engine::Button>().interactable = !locked;
        RectTransform& priceIcon = Element(scene, "Icon", &price.gameObject(), {0, 0.5f}, {0, 0.5f},
                                           {0.5f, 0.5f}, {30, 2}, {40, 40});
        Picture(priceIcon, locked ? "Sprites/UI/Lock" : "Sprites/Icons/Coin").raycastTarget = false;
        RectTransform& amount = Element(scene, "Text", &price.gameObject(), {0, 0}, {1, 1},
                                        {0.5f, 0.5f}, {22, 2}, {-56, -8});
        const double cost = 100 * std::pow(1.9, i);
        char buffer[32];
        const char* units[] = {"", "K", "M", "B", "T", "aa", "ab", "ac", "ad", "ae"};
        double shown = cost;
        int unit = 0;
        // Divides by 1000 once per suffix: entry 5 costs 100 * 1.9^4 = 1303.21 and is shown as
        // "1.30K". Stopping at 9 keeps the index inside the ten suffixes.
        while (shown >= 1000 && unit < 9) {
            shown /= 1000;
            ++unit;
        }
        // Amounts below 1000 have no suffix and are rounded to whole numbers, so entry 4 at 685.9
        // reads "686".
        std::snprintf(buffer, sizeof buffer, unit ? "%.2f%s" : "%.0f%s", shown, units[unit]);
        // A locked entry shows a level instead of its price, by integer division: entry 13 gives
        // 13 / 2 + 6 = 12.
        Text(amount, locked ? "Lv " + std::to_string(level / 2 + 6) : buffer, 28, {1, 1, 1, 1},
             Label::Alignment::Center, "DejaVuSans-Bold")
            .bestFit = true;
    }
    // Scrolls by 230 units, which hides two rows and cuts the third in half, so the clipping at
    // the top edge can be seen. It comes last, when the content is set and filled.
    scroll.SetScrollOffset(RowHeight * 2.5f);
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    // Comes first so that the paths handed to SetSprite during the build are already known.
    RegisterSprites(scene);
    // Has to be matched by EndBatch below, so an early return added in between would leave the
    // batch open.
    scene.BeginBatch();
    engine::Camera& camera = BuildCamera(scene);
    BuildWorld(scene, camera);
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    BuildTopBar(scene, canvas);
    BuildCoinPopup(scene, canvas, camera);
    BuildWindow(scene);
    scene.EndBatch();
}

}  // namespace scene
