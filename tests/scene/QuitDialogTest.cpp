/*
 * Checks how Escape and the quit question work together in the main scene, using the desktop's
 * SceneInput without a real window. Start must come first in each fixture test, since it builds
 * the scene, the HUD pointer and the input handler. Escape events go through the input handler,
 * while the question's buttons are tapped through the driver; both paths end in a call to Handle
 * that tells whether the app goes on. The remaining tests cover the texts in two languages, the
 * Arabic font and the script command for the same key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/ConfigFileMgr.h"
#include "platform/desktop/SceneInput.h"
#include "platform/engine/Label.h"
#include "scene/build/QuitBuilder.h"
#include "scene/dump/StateDump.h"
#include "scene/script/HeadlessScript.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"

using platform::AppEvent;
using testing_support::MainSceneWorld;

namespace {

/// The main scene with the desktop's key handling: Escape with nothing to close asks in the
/// game, as the window does.
class QuitDialog : public ::testing::Test {
protected:
    void Start(const char* language = "en") {
        ConfigFileMgr::SetDeviceLanguage(language);
        world.Start(2);
        hud = &world.Find<CanvasManager>();
        // The callback returns false when the question could be opened, and Handle then still
        // reports a running app. It captures this, so the handler must not outlive the fixture.
        input = std::make_unique<platform::SceneInput>(
            *world.scene, [this] { return !scene_parts::OpenQuitDialog(*world.scene); });
    }
    /// Escape, then one frame; returns whether the app goes on.
    bool Escape() {
        bool running = input->Handle({AppEvent{AppEvent::Kind::Escape}});
        world.driver->Frames(1);
        // The second call has no events; it picks up a quit that was requested during the frame.
        // It stands on the left of && so that it runs whatever the first call returned.
        return input->Handle({}) && running;
    }
    // Presence counts, not the active flag: after closing, the object must no longer be found in
    // the scene.
    bool Open() { return world.scene->Find("Canvas/QuitView") != nullptr; }
    // A missing object gives "(none)", so a comparison fails with a readable text instead of a
    // crash. An object that is found must carry a Label.
    std::string Text(const char* path) {
        engine::GameObject* object = world.scene->Find(path);
        return object ? object->GetComponent<engine::Label>()->text() : "(none)";
    }

    // The input handler refers to the scene inside the world, so it is declared later and
    // destroyed earlier.
    MainSceneWorld world;
    CanvasManager* hud = nullptr;
    std::unique_ptr<platform::SceneInput> input;
};

TEST_F(QuitDialog, EscapeAsksInTheGameAndEscapeAgainKeepsPlaying) {
    Start();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Escape());
    ASSERT_TRUE(Open());
    EXPECT_TRUE(hud->isUILayer) << "the board ignores presses behind the question";
    nlohmann::json windows = DumpMainScene(*world.scene)["openWindows"];
    // The dump lists the window as "quitView", while the scene object is called "QuitView".
    EXPECT_NE(std::find(windows.begin(), windows.end(), "quitView"), windows.end());

    // The same key now takes the other path: it closes the question, gives the board its presses
    // back and leaves the app running.
    EXPECT_TRUE(Escape());
    EXPECT_FALSE(Open());
    EXPECT_FALSE(hud->isUILayer);
}

TEST_F(QuitDialog, NoKeepsPlayingAndYesEndsTheApp) {
    Start();
    Escape();
    world.driver->TapButton("Canvas/QuitView/Panel/CloseBtn");
    EXPECT_FALSE(Open());
    EXPECT_FALSE(world.scene->quitRequested());
    // With no event passed in, the result depends on the scene alone: still running after the "no"
    // button, ended after the "yes" button below.
    EXPECT_TRUE(input->Handle({}));

    Escape();
    world.driver->TapButton("Canvas/QuitView/Panel/QuitBtn");
    EXPECT_TRUE(world.scene->quitRequested());
    EXPECT_FALSE(input->Handle({}));
}

TEST_F(QuitDialog, AnOpenWindowIsClosedFirst) {
    Start();
    // The shop is switched on directly. One press must close just that window, without also
    // opening the question in the same step.
    hud->store->SetActive(true);
    world.driver->Frames(1);
    EXPECT_TRUE(Escape());
    EXPECT_FALSE(hud->store->activeSelf());
    EXPECT_FALSE(Open());
}

struct QuitTexts {
    const char* name;
    const char* language;
    const char *title, *line, *no, *yes;
};

// QuitDialog already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class QuitDialogLanguage : public QuitDialog, public ::testing::WithParamInterface<QuitTexts> {};

TEST_P(QuitDialogLanguage, SpeaksThePlayersLanguage) {
    Start(GetParam().language);
    // The question is built by this press, so its labels can be read only afterwards.
    Escape();
    EXPECT_EQ(Text("Canvas/QuitView/Panel/Title"), GetParam().title);
    EXPECT_EQ(Text("Canvas/QuitView/Panel/Text"), GetParam().line);
    EXPECT_EQ(Text("Canvas/QuitView/Panel/CloseBtn/Label"), GetParam().no);
    EXPECT_EQ(Text("Canvas/QuitView/Panel/QuitBtn/Label"), GetParam().yes);
}

const QuitTexts QuitCases[] = {
    {"English", "en", "Leave the park?", "Your dogs keep earning while you are away.",
     "Keep playing", "Quit"},
    {"German", "de", "Den Park verlassen?", "Deine Hunde verdienen weiter, während du weg bist.",
     "Weiterspielen", "Beenden"},
};
INSTANTIATE_TEST_SUITE_P(Languages, QuitDialogLanguage, ::testing::ValuesIn(QuitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuitDialog, OnAnArabicDeviceItsLabelsGetTheArabicFont) {
    Start("ar");
    Escape();
    for (const char* path : {"Canvas/QuitView/Panel/Title", "Canvas/QuitView/Panel/Text",
                             "Canvas/QuitView/Panel/CloseBtn/Label"}) {
        engine::GameObject* label = world.scene->Find(path);
        ASSERT_NE(label, nullptr) << path;
        EXPECT_EQ(label->GetComponent<engine::Label>()->fontName, "arabicfont") << path;
    }
}

TEST(QuitScript, EscapeIsAScriptCommand) {
    std::istringstream in("escape\n");
    const auto lines = script::ParseScript(in);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<script::Escape>(lines[0].command));
    // The command takes no argument, so a trailing word is an error rather than being ignored.
    EXPECT_THROW(script::ParseLine("escape now", 3), script::ScriptError);
}

}  // namespace
