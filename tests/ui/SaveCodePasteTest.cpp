// Pasting a save code on the profile's settings page when the clipboard answers later, as a
// browser's does after asking the player.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/services/IMainThreadQueue.h"
#include "platform/services/ISaveTransfer.h"
#include "platform/services/Services.h"
#include "scene/dump/StateDump.h"
#include "services/SaveCode.h"
#include "support/MainSceneWorld.h"

using testing_support::MainSceneWorld;

namespace {

/// A clipboard that answers when the test says so, through the main-thread queue.
class LateClipboard final : public platform::ISaveTransfer {
public:
    // Keeps an owned copy, since the view need not outlive the call. The test later hands this
    // text back as the clipboard's content.
    bool Copy(std::string_view code) override {
        copied = std::string(code);
        return true;
    }
    void Paste(Pasted done) override { waiting = std::move(done); }
    void Restart() override { ++restarts; }

    // Plays the player's reply. The callback does not run here but when the main-thread queue is
    // worked off, so a test steps frames after this before it looks at the page.
    void Answer(std::optional<std::string> text) {
        ASSERT_TRUE(waiting) << "nobody asked for a paste";
        platform::Services::Get<platform::IMainThreadQueue>().Post(
            [done = std::move(waiting), text] { done(text); });
        // Moving from a callback does not promise to leave it empty. Clearing it makes a second
        // Answer without a new Paste fail the assertion above.
        waiting = nullptr;
    }

    std::string copied;
    Pasted waiting;
    int restarts = 0;
};

class SaveCodePaste : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        // The registry owns the clipboard. The raw pointer is borrowed and holds only while no
        // other ISaveTransfer takes its place.
        clipboard =
            &platform::Services::Set<platform::ISaveTransfer>(std::make_unique<LateClipboard>());
        world.driver->TapButton("Canvas/TopBar/PlayerPanel/ProfileBtn");
        world.driver->Frames(1);
        world.driver->TapButton("Canvas/UserInfoView/Panel/Tabs/Settings");
        world.driver->Frames(1);
    }
    bool Asked() {
        engine::GameObject* question =
            world.scene->Find("Canvas/UserInfoView/Panel/SettingLayer/SaveCodeQuestion");
        // A question object that is missing, or active under a hidden parent, counts as not asked.
        return question && question->activeInHierarchy();
    }
    std::string Warning() {
        const auto labels = DumpMainScene(*world.scene)["labels"];
        return labels.contains("warning") ? labels["warning"].get<std::string>() : "";
    }
    void Paste() {
        world.driver->TapButton("Canvas/UserInfoView/Panel/SettingLayer/SaveCodePasteBtn");
        world.driver->Frames(2);
    }

    MainSceneWorld world;
    LateClipboard* clipboard = nullptr;
};

TEST_F(SaveCodePaste, ACodeThatArrivesLaterIsAskedAboutAndThenReplacesTheGame) {
    world.driver->TapButton("Canvas/UserInfoView/Panel/SettingLayer/SaveCodeCopyBtn");
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // leading prefix.
    ASSERT_EQ(clipboard->copied.rfind(SaveCode::Prefix, 0), 0u);
    // Written after the copy, so the code cannot contain it. Its absence at the end shows that the
    // old game was replaced, not merged with the pasted one.
    world.store->SetInt("playerLevelMark", 99);
    Paste();
    // Nothing happens until the clipboard answers.
    EXPECT_FALSE(Asked());
    clipboard->Answer(clipboard->copied);
    world.driver->Frames(2);
    EXPECT_TRUE(Asked());
    world.driver->TapButton("Canvas/UserInfoView/Panel/SettingLayer/SaveCodeQuestion/ReplaceBtn");
    world.driver->Frames(1);
    EXPECT_EQ(clipboard->restarts, 1);
    // The pasted game had no such key.
    EXPECT_FALSE(world.store->HasKey("playerLevelMark"));
}

TEST_F(SaveCodePaste, AnEmptyOrForeignClipboardSaysSoAndChangesNothing) {
    Paste();
    clipboard->Answer(std::nullopt);
    world.driver->Frames(2);
    EXPECT_FALSE(Asked());
    EXPECT_NE(Warning(), "");
    const std::string nothing = Warning();

    // The second warning must differ from the first, so a first warning still on display would
    // fail the comparison below. Five seconds pass before the next try.
    world.driver->WaitSeconds(5);
    Paste();
    clipboard->Answer("a shopping list");
    world.driver->Frames(2);
    EXPECT_FALSE(Asked());
    EXPECT_NE(Warning(), "");
    EXPECT_NE(Warning(), nothing);
    EXPECT_EQ(clipboard->restarts, 0);
}

}  // namespace
