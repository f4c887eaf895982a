// The notice line and the rating question as a player sees them: a sale's notice with its
// Undo, a notice over an open window, and the rating question as a window of the game, in
// English and in German.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "support/OffscreenTarget.h"
#include "support/WindowLook.h"
#include "ui/CanvasManager.h"
#include "units/BoardWorld.h"

namespace {

using units_support::BoardWorld;

// The pixel buffer is read row by row with this width, so it must be the width of the target that
// was drawn into.
constexpr int Width = testing_support::OffscreenTarget::Width;
constexpr int Height = testing_support::OffscreenTarget::Height;

/// A returning player with a few dogs, past dog level 10, drawn into the reference canvas.
class Look {
public:
    // The order matters: the stored progress, blocks and language must be in place before Start,
    // and the renderer needs the opened screen. A failed EXPECT does not leave a constructor, so
    // the result is also kept in opened, which each test asserts before going on.
    explicit Look(const char* language) {
        std::string error;
        opened = screen.Open(error);
        EXPECT_TRUE(opened) << error;
        engine::Time::Reset();
        world.SeedBlocks({{9}, {4}, {2}, {0}, {0}, {0}});
        world.SetInt("GetMaxBuildLv", 9);
        world.SetInt("Level", 12);
        world.storeReview->canRequest = true;
        ConfigFileMgr::SetDeviceLanguage(language);
        world.Start();
        renderer = std::make_unique<platform::SdlRenderer>(screen.Renderer(), &shaper);
    }
    // Replaces pixels on every call, so a colour needed from an earlier picture has to be taken
    // out before drawing again. The PNG is written for looking at; the tests compare the pixels in
    // memory.
    void Draw(const std::string& name) {
        renderer->Draw(*world.scene);
        pixels = screen.ReadPixels();
        const std::string path = testing_support::LookPicturePath(world.folder.Path(), name);
        EXPECT_TRUE(testing_support::WritePng(pixels, Width, Height, path)) << path;
    }
    // A missing object fails the test but yields an empty rectangle instead of a null dereference,
    // so the remaining checks still run.
    engine::Rect RectOf(const std::string& path) {
        engine::GameObject* object = world.scene->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->transform().rectTransform()->ScreenRect() : engine::Rect{};
    }
    // Cuts the coordinates down to whole pixels and counts row by row: x 40.7, y 2.3 reads index 2
    // * Width + 40. The mask drops the top byte, so only the three colour bytes are compared. Draw
    // must have run, and the point must lie inside the canvas, as there is no bounds check.
    std::uint32_t Pixel(float x, float y) const {
        return pixels[std::size_t(y) * Width + std::size_t(x)] & 0xFFFFFF;
    }

    BoardWorld world;
    platform::FribidiTextShaper shaper;
    testing_support::OffscreenTarget screen;
    bool opened = false;
    // Declared after shaper and screen, whose addresses it was given: members are destroyed in
    // reverse order, so the renderer goes first.
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::vector<std::uint32_t> pixels;
};

// Shared edges count as inside, so a rectangle lies inside itself.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

struct LanguageCase {
    const char* name;
    const char* language;
};

const LanguageCase Languages[] = {{"English", "en"}, {"German", "de"}};

// Empty because the world depends on the language parameter; each test builds its own Look from
// it.
class NoticeLook : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(NoticeLook, ASaleSaysWhatWasSoldWithItsUndoBesideTheText) {
    Look look(GetParam().language);
    ASSERT_TRUE(look.opened);
    // Dropping the dog of block 0 on the trash sells it, which brings up the notice with its undo
    // button.
    look.world.Drag(0, "trash");
    look.world.driver->Frames(2);
    look.Draw(std::string("SaleNotice") + GetParam().name);
    const engine::Rect card = look.RectOf("Canvas/Warning");
    const engine::Rect undo = look.RectOf("Canvas/Warning/UndoBtn");
    const engine::Rect text = look.RectOf("Canvas/Warning/Text");
    EXPECT_TRUE(Inside(card, {0, 0, float(Width), float(Height)}));
    EXPECT_TRUE(Inside(undo, card));
    // The text leaves the button its room.
    EXPECT_LE(text.x + text.width, undo.x);
    engine::Label* label = look.world.hud().Warning->GetChild(0)->GetComponent<engine::Label>();
    // Asks the renderer for the size the text was drawn at, so a long German text shrunk to fit
    // its box is caught here.
    EXPECT_GE(look.renderer->DrawnTextSize(*label), 26) << label->text();
    engine::Label* caption =
        look.world.scene->Find("Canvas/Warning/UndoBtn/Label")->GetComponent<engine::Label>();
    EXPECT_GE(look.renderer->DrawnTextSize(*caption), 24);
    // Compared with the language table and not with a fixed word, so one check serves both
    // languages.
    EXPECT_EQ(caption->text(), ConfigFileMgr::GetContentByKey("Undo"));
}

TEST_P(NoticeLook, ANoticeIsDrawnOverAnOpenWindow) {
    Look look(GetParam().language);
    ASSERT_TRUE(look.opened);
    look.world.driver->TapButton("Canvas/MoreBtn");
    look.world.driver->Frames(3);
    // The News tab opens at dog level 10: pressing it says so.
    look.world.driver->TapButton("Canvas/MoreLayer/Panel/Tab1");
    look.world.driver->Frames(3);
    look.Draw(std::string("NoticeOverMore") + GetParam().name);
    const engine::Rect card = look.RectOf("Canvas/Warning");
    // A point 40 from the card's left edge at half its height. The colour is copied now because
    // the next Draw overwrites the buffer.
    const std::uint32_t overWindow = look.Pixel(card.x + 40, card.y + card.height / 2);
    engine::Label* label = look.world.hud().Warning->GetChild(0)->GetComponent<engine::Label>();
    // Only the level number is looked for, since the words around it differ between the languages.
    EXPECT_NE(label->text().find("10"), std::string::npos) << label->text();
    // The same card with the window closed: nothing of the window lay over it.
    look.world.driver->TapButton("Canvas/MoreLayer/Panel/Close");
    look.world.driver->Frames(2);
    // The notice must not have timed out yet; otherwise the second picture would show the board at
    // this point and the comparison would mean nothing.
    ASSERT_TRUE(look.world.hud().Warning->activeSelf());
    look.Draw(std::string("NoticeAlone") + GetParam().name);
    // Equal colours mean the card looks the same with and without the window behind it, so the
    // window was not drawn over it.
    EXPECT_EQ(look.Pixel(card.x + 40, card.y + card.height / 2), overWindow);
}

TEST_P(NoticeLook, TheRatingQuestionIsAWindowOfTheGame) {
    Look look(GetParam().language);
    ASSERT_TRUE(look.opened);
    look.world.hud().CongratulationViewDisableActionBack(1);
    look.world.driver->Frames(3);
    look.Draw(std::string("RateWindow") + GetParam().name);
    engine::GameObject* panel = look.world.scene->Find("Canvas/RateView/Panel");
    ASSERT_NE(panel, nullptr);
    testing_support::ExpectWindowReadsWell(*panel, look.pixels, *look.renderer);
}

// Adds the language name to each test's name, so a failure tells which language it came from.
INSTANTIATE_TEST_SUITE_P(Notices, NoticeLook, ::testing::ValuesIn(Languages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
