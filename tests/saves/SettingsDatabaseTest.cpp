/*
 * Starts the main scene on a settings file in the world's temporary folder and reads the HUD's
 * warning line: once with plain text in that file, once with none written beforehand.
 */
#include <gtest/gtest.h>

#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/engine/Label.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"

namespace {

/// The text of the HUD's warning line, or nothing while it is hidden.
std::optional<std::string> WarningShown(testing_support::MainSceneWorld& world) {
    engine::GameObject* line = world.Find<CanvasManager>().Warning.Get();
    if (!line || !line->activeSelf()) {
        return std::nullopt;
    }
    auto* label = line->GetComponentInChildren<engine::Label>(true);
    return label ? std::optional<std::string>(label->text()) : std::nullopt;
}

void UseDatabase(testing_support::MainSceneWorld& world) {
    platform::Services::Set<platform::ISettingsStore>(
        std::make_unique<platform::SqliteSettingsStore>(world.folder.File("settings.db")));
    // This pointer does not refer to the store installed above, so no test may seed through it
    // after this call.
    world.store = nullptr;
}

}  // namespace

TEST(SettingsDatabase, UnreadableAtStart_ThePlayerIsToldInTheGame) {
    testing_support::MainSceneWorld world;
    testing_support::WriteFile(world.folder.File("settings.db"), "not a database at all");
    UseDatabase(world);
    world.Start();
    // A hidden line gives nullopt, which equals no text, so this checks both that the line shows
    // and what it says.
    EXPECT_EQ(WarningShown(world),
              "Your saved settings could not be read and were started afresh; the old file is "
              "kept.");
}

TEST(SettingsDatabase, HealthyAtStart_NoWarning) {
    testing_support::MainSceneWorld world;
    UseDatabase(world);
    world.Start();
    EXPECT_FALSE(WarningShown(world).has_value());
}
