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
