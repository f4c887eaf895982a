#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/desktop/SdlApp.h"
#include "platform/desktop/SdlText.h"

namespace {

class Faces : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SdlApp::Options options;
        options.width = 200;
        options.height = 200;
        options.vsync = false;
        options.renderDriver = "software";
        std::string error;
        app = platform::SdlApp::Create(options, error);
        ASSERT_NE(app, nullptr) << error;
        text = std::make_unique<platform::SdlText>(app->Renderer());
        ASSERT_TRUE(text->Ok());
    }
    void TearDown() override { text.reset(); }
    std::unique_ptr<platform::SdlApp> app;
    std::unique_ptr<platform::SdlText> text;
};

TEST_F(Faces, TheArabicFontHasTheArabicLettersAndTheirShapedForms) {
    const std::string file = text->FontFile("arabicfont", false);
    TTF_Font* font = TTF_OpenFont(file.c_str(), 24);
    ASSERT_NE(font, nullptr) << file;
    // Beh, yeh and teh as written, and the initial, medial and final forms shaping gives them.
    for (Uint32 letter : {0x0628u, 0x064Au, 0x062Au, 0xFE91u, 0xFEF4u, 0xFE96u}) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, letter)) << std::hex << letter;
    }
    TTF_CloseFont(font);
}

TEST_F(Faces, AStyleIsDrawnInTheTypefaceItNames) {
    // A monospaced face makes the difference plain: "iiii" is as wide as "MMMM" in it.
    text->SetFace("mono", "DejaVuSansMono.ttf");
    platform::TextStyle plain;
    plain.size = 30;
    platform::TextStyle mono = plain;
    mono.face = "mono";
    const platform::RenderedText* narrowPlain = text->Render("iiii", plain);
    ASSERT_NE(narrowPlain, nullptr);
    const int plainWidth = narrowPlain->width;
    const platform::RenderedText* narrowMono = text->Render("iiii", mono);
    ASSERT_NE(narrowMono, nullptr);
    EXPECT_GT(narrowMono->width, plainWidth + 10);
    EXPECT_NEAR(text->Measure("iiii", 30, false, "mono"), text->Measure("MMMM", 30, false, "mono"),
                1);
    // Unknown names draw in the game's own face.
    EXPECT_EQ(text->FontFile("nothing-like-it", false), text->FontFile("", false));
    EXPECT_NE(text->FontFile("", true), text->FontFile("", false));
}

}  // namespace

namespace {

// The offerwall's texts end in a full-width colon "：" that the game's face has no glyph for;
// it is drawn as a colon, not as an empty box, and measured as one.
TEST_F(Faces, FullWidthPunctuationTheFaceLacksIsDrawnAsItsAsciiTwin) {
    const std::string file = text->FontFile("", false);
    TTF_Font* font = TTF_OpenFont(file.c_str(), 30);
    ASSERT_NE(font, nullptr) << file;
    const bool lacksIt = !TTF_GlyphIsProvided32(font, 0xFF1Au);
    TTF_CloseFont(font);
    if (!lacksIt) {
        GTEST_SKIP() << "this face draws the full-width colon itself";
    }
    platform::TextStyle style;
    style.size = 30;
    const platform::RenderedText* full = text->Render("rewards\xEF\xBC\x9A", style);
    ASSERT_NE(full, nullptr);
    const int fullWidth = full->width;
    const platform::RenderedText* ascii = text->Render("rewards:", style);
    ASSERT_NE(ascii, nullptr);
    EXPECT_EQ(fullWidth, ascii->width);
    EXPECT_EQ(text->Measure("rewards\xEF\xBC\x9A", 30, false, ""),
              text->Measure("rewards:", 30, false, ""));
}

}  // namespace
