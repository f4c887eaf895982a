/*
 * Runs the attribution events from the level-up and start-up calls to the service that receives
 * them. The fixture registers a virtual clock and a recording fake service, so a test moves time
 * by hand and then reads which event names arrived. The level tests depend on call order: the
 * install time is saved first, then the level before is reported, then the level under test. The
 * last tests use the desktop service instead and look at the file it writes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sys/stat.h>
#include <string>
#include <vector>

#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/desktop/JsonLinesAttribution.h"
#include "platform/headless/FakeServices.h"
#include "platform/headless/VirtualClock.h"
#include "services/CheckCheatScript.h"
#include "services/TrakkoMgr.h"
#include "support/RecordWorld.h"

namespace {

using testing_support::RecordWorld;

constexpr std::int64_t Hour = 3600;
constexpr std::int64_t Start = 1798000000;  // a December evening in 2026, UTC

/// A player on a virtual clock with the build's gated event names.
class AttributionTest : public ::testing::Test {
protected:
    AttributionTest() {
        // The gated names form a list without level numbers. The tests expect its first entry,
        // e16, for level 16 and its fifteenth, e30, for level 30, so adding or removing an entry
        // shifts the levels.
        world.assets->Put("settings", std::string(R"({"recordKey": ")") +
                                          testing_support::RecordKey + R"(", "androidPackage":
            "com.lapdogs.game", "attribution": {"developerKey": "k", "gatedLevelEvents": [
            "e16", "e17", "e18", "e19", "e20", "e21", "e22", "e23", "e24", "e25", "e26",
            "e27", "e28", "e29", "e30"]}})");
        clock = &platform::Services::Set<platform::IClock>(
            std::make_unique<platform::VirtualClock>(Start, 0));
        attribution = &platform::Services::Set<platform::IAttribution>(
            std::make_unique<platform::FakeAttribution>());
        // TrakkoMgr keeps its state in statics that outlive a test, so it is cleared both before
        // and after each one; the count of one sent event below relies on this.
        TrakkoMgr::Reset();
    }
    ~AttributionTest() override { TrakkoMgr::Reset(); }

    /// The names of the events the service received.
    std::vector<std::string> Sent() const {
        std::vector<std::string> names;
        for (const auto& [name, value] : attribution->events) {
            // Checked here so that every test reading the names also covers the value.
            EXPECT_EQ(value, "1");
            names.push_back(name);
        }
        return names;
    }

    RecordWorld world;
    // Both pointers are borrowed: the constructor hands the objects themselves to Services.
    platform::VirtualClock* clock = nullptr;
    platform::FakeAttribution* attribution = nullptr;
};

TEST_F(AttributionTest, InitializeHandsTheServiceTheAppIdAndKeyAndRoutesMilestones) {
    TrakkoMgr::Initialize();
    EXPECT_EQ(attribution->appId, "com.lapdogs.game");
    EXPECT_EQ(attribution->developerKey, "k");
    ASSERT_TRUE(DataManager::attributionEvent);
    DataManager::attributionEvent("doglevel_5", "1");
    EXPECT_EQ(Sent(), std::vector<std::string>{"doglevel_5"});
    ASSERT_EQ(TrakkoMgr::SentEvents().size(), 1u);
}

// sincePrevious must not exceed sinceInstall, because their difference is the first step of the
// clock.
struct GateCase {
    const char* name;
    int level;
    std::int64_t sinceInstall;   // seconds from install to the level-up
    std::int64_t sincePrevious;  // seconds from the level before to the level-up
    bool sent;
};

class LevelGate : public AttributionTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(LevelGate, SendsTheLevelsTokenOnlyForAPlausiblePace) {
    const GateCase& c = GetParam();
    CheckCheatScript::SaveInstallTime(1);
    // For 30 hours since install and 2 since the level before, the clock moves 28 hours, level 20
    // is reported, and 2 more hours pass before level 21.
    clock->Advance(c.sinceInstall - c.sincePrevious);
    CheckCheatScript::SendEvent(c.level - 1);
    clock->Advance(c.sincePrevious);
    // The level before may have sent a token of its own, which must not count for this level.
    attribution->events.clear();
    CheckCheatScript::SendEvent(c.level);
    const bool sent = !attribution->events.empty();
    EXPECT_EQ(sent, c.sent);
    if (sent) {
        EXPECT_EQ(Sent(), std::vector<std::string>{"e" + std::to_string(c.level)});
    }
}

// Both times have to be long enough: level 21 is refused at 30 hours when level 20 was 2 hours
// ago, and at 23 hours even with 5 hours between them, but passes at exactly 24 and 3.
INSTANTIATE_TEST_SUITE_P(
    Attribution, LevelGate,
    ::testing::Values(GateCase{"Level16AfterTwoHours", 16, 2 * Hour, Hour, false},
                      GateCase{"Level16AfterThreeHours", 16, 3 * Hour, Hour, true},
                      GateCase{"Level21TooSoonAfterLevel20", 21, 30 * Hour, 2 * Hour, false},
                      GateCase{"Level21ADayOnAndThreeHoursAfter20", 21, 24 * Hour, 3 * Hour, true},
                      GateCase{"Level21BeforeADay", 21, 23 * Hour, 5 * Hour, false},
                      GateCase{"Level30InTime", 30, 110 * Hour, 3 * Hour, true},
                      GateCase{"Level31HasNoToken", 31, 400 * Hour, 10 * Hour, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttributionTest, AnUpdatingPlayerIsTreatedAsHavingTakenTheMinimumTime) {
    CheckCheatScript::SaveInstallTime(18);
    auto installed =
        CheckCheatScript::ParseDateTime(ManagerUserInfo::GetStringValueByKey("InstallTime"));
    ASSERT_TRUE(installed);
    // 21600 seconds is 6 hours: the stored install time is set back by that much from the present
    // local time.
    EXPECT_EQ(platform::IClock::ToSeconds(*installed), clock->LocalSeconds() - 21600);
    // Written once: a later start does not move it.
    clock->Advance(Hour);
    CheckCheatScript::SaveInstallTime(19);
    EXPECT_EQ(CheckCheatScript::ParseDateTime(ManagerUserInfo::GetStringValueByKey("InstallTime")),
              installed);
}

TEST_F(AttributionTest, WithoutAnInstallTimeOrWithAnUnreadableOneNothingGatedIsSent) {
    EXPECT_FALSE(CheckCheatScript::CheckPlayerUp(16));
    ManagerUserInfo::SetDataByKey("InstallTime", std::string_view("yesterday-ish"));
    // With so many hours gone, a refusal can only come from the unreadable text, not from too
    // short a wait. Level 15 still passes, as it needs no install time.
    clock->Advance(400 * Hour);
    EXPECT_FALSE(CheckCheatScript::CheckPlayerUp(16));
    EXPECT_TRUE(CheckCheatScript::CheckPlayerUp(15));
}

TEST_F(AttributionTest, TheDesktopServiceAppendsOneJsonLineAnEventAndKeepsTheKeyOut) {
    const std::string path = world.folder.File("attribution.jsonl");
    platform::JsonLinesAttribution desktop(path, *clock);
    desktop.Initialize("com.lapdogs.game", "SECRETKEY");
    desktop.TrackEvent("mainscene", "1");
    desktop.TrackEvent("userlevel_5", "1");
    const std::string text = testing_support::ReadFile(path);
    // Initialize writes a line as well, which makes three with the two events.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_NE(text.find(R"("name":"userlevel_5")"), std::string::npos);
    EXPECT_NE(text.find(R"("value":"1")"), std::string::npos);
    EXPECT_EQ(text.find("SECRETKEY"), std::string::npos);
}

int ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type bits, so a regular file compares equal to plain 0600.
    return int(info.st_mode & 07777);
}

TEST_F(AttributionTest, TheEventFileIsPrivateWhateverTheUmaskAndAnOlderOneIsMadePrivate) {
    const std::string fresh = world.folder.File("attribution.jsonl");
    const std::string older = world.folder.File("older.jsonl");
    testing_support::WriteFile(older, "{}\n");
    ::chmod(older.c_str(), 0666);
    // With an empty umask nothing is trimmed from the mode a file is created with, so 0600 has to
    // come from the service itself. The mask belongs to the whole process and is put back
    // afterwards.
    const mode_t saved = ::umask(0);
    platform::JsonLinesAttribution(fresh, *clock).TrackEvent("mainscene", "1");
    platform::JsonLinesAttribution(older, *clock).TrackEvent("mainscene", "1");
    ::umask(saved);
    EXPECT_EQ(ModeOf(fresh), 0600);
    EXPECT_EQ(ModeOf(older), 0600);
    // Searching backwards from position 0 matches only at the start: the old line is still first
    // and was not overwritten.
    EXPECT_EQ(testing_support::ReadFile(older).rfind("{}\n", 0), 0u);
}

TEST_F(AttributionTest, AnUnwritableFileIsReportedOnceAndNeverStopsTheGame) {
    // The test never creates the parent folder, so both events fail to be written, yet only one
    // error is logged.
    platform::JsonLinesAttribution desktop(world.folder.File("missing/attribution.jsonl"), *clock);
    desktop.TrackEvent("mainscene", "1");
    desktop.TrackEvent("userlevel_5", "1");
    EXPECT_EQ(world.log->errors.size(), 1u);
    EXPECT_TRUE(world.log->HasError("attribution"));
}

}  // namespace
