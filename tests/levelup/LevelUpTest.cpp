// The progress notices: the unlock window after a merge to a new highest dog level, the level-up
// window with its milestone diamonds, the feature notices and the rating prompt.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/desktop/EscapeKey.h"
#include "scene/dump/StateDump.h"
#include "services/SoundManager.h"
#include "ui/BuildingUnlockVIew.h"
#include "ui/CongratulationWindowView.h"
#include "ui/LevelUpView.h"
#include "units/BoardWorld.h"

namespace {

using units_support::BoardWorld;

// Folds the balance into one plain number so tests can compare it. Units count from 1 in powers of
// a thousand: number 3 with units 1 gives 3 * 1000^0 = 3, and with units 2 it would give 3000.
double Diamonds() {
    return DataManager::diamond.number * std::pow(1000.0, DataManager::diamond.units - 1);
}

/// A board with two dogs of `level` on blocks 0 and 1, `level` the highest reached so far.
class NoticeWorld : public BoardWorld {
public:
    // Everything here is seeded before the game starts, so a test that wants other values must set
    // them between constructing the world and calling Open.
    explicit NoticeWorld(int level, int playerLevel = 3) {
        SeedBlocks({{level}, {level}, {0}, {0}, {0}, {0}});
        // Merging the two seeded dogs gives level + 1, one above this record, so the first merge
        // counts as a new highest level unless a test raises the record.
        SetInt("GetMaxBuildLv", level);
        SetInt("Level", playerLevel);
        SetInt("NewPlayer", 1);
        // Keeps the rating offer out of the way, since a merge to dog level 6 would bring it up.
        // The rating tests switch it on themselves.
        storeReview->canRequest = false;
    }
    // Starts the game and only then looks up the windows, so it must come before any helper that
    // uses unlock, levelUp or notice.
    void Open() {
        Start();
        unlock = hud().buildingUnlock.Get();
        levelUp = hud().lvUpView.Get();
        notice = hud().congratulationView.Get();
    }
    /// Experience enough that the next merge completes the player's level.
    void NextMergeLevelsUp() { DataManager::exp = 100000; }
    // A null window counts as closed, and so does an active window under an inactive parent,
    // because the whole chain of parents is considered.
    bool IsOpen(const engine::GameObject* window) const {
        return window && window->activeInHierarchy();
    }
    void Tap(const std::string& path) {
        driver->TapButton(path);
        driver->Frames(2);
    }
    // Dereferences the window without a check, so it is valid only after Open.
    LevelUpView& LevelUp() { return *levelUp->GetComponent<LevelUpView>(); }
    std::string NoticeText() {
        return notice->GetComponent<CongratulationWindowView>()->des->text();
    }
    // Collects the captions in slot order. Child 1 of a slot holds its caption; child 2, used
    // further down, is the mark shown once the reward is taken.
    std::vector<std::string> SlotLabels() {
        std::vector<std::string> labels;
        for (auto& slot : LevelUp().lvReward) {
            labels.push_back(slot->GetChild(1)->GetComponent<engine::Label>()->text());
        }
        return labels;
    }

    // These three stay null until Open fills them. They are plain pointers to objects of the scene
    // and are not deleted here.
    engine::GameObject* unlock = nullptr;
    engine::GameObject* levelUp = nullptr;
    engine::GameObject* notice = nullptr;
};

// Merges two level 3 dogs into the first level 4 one and follows the unlock window from opening,
// through its animation, to the OK button.
TEST(UnlockWindow, AMergeToANewLevelShowsTheNewDogWithItsBarsAndTheMergingIcons) {
    NoticeWorld world(3);
    world.Open();
    // Drops the dog of block 0 onto block 1, where the merged dog then stands.
    world.Drag(0, "1");
    ASSERT_TRUE(world.IsOpen(world.unlock));
    EXPECT_TRUE(world.hud().isUILayer);
    auto* view = world.unlock->GetComponent<BuildingUnlockVIew>();
    EXPECT_EQ(view->name->text(), "Corgi");
    EXPECT_FLOAT_EQ(view->progressSpeed->fillAmount(), 0.92f);
    EXPECT_FLOAT_EQ(view->progressIncome->fillAmount(), 0.1f);
    // Must be fatal, because the lines below dereference these icons.
    ASSERT_TRUE(view->left && view->right && view->center);
    // The side icon carries the level being merged, 3, and the centre icon the level it produces,
    // 4.
    EXPECT_EQ(view->left->name(), "BICON3");
    EXPECT_EQ(view->center->name(), "BICON4");
    // The experience was not raised, so no level-up is waiting behind this window.
    EXPECT_FALSE(view->isShowLvUp);
    // The two old dogs meet where the new one appears, which then stands at full size.
    world.driver->Frames(90);
    EXPECT_FLOAT_EQ(view->left->transform().localPosition().x, -162);
    EXPECT_FALSE(view->left->activeSelf());
    EXPECT_FLOAT_EQ(view->center->transform().localScale().x, 1);
    // The board ignores the player while the window is up; the OK button closes it.
    world.Tap("Canvas/BuildingUnlock/Panel/OkBtn");
    EXPECT_FALSE(world.IsOpen(world.unlock));
    EXPECT_FALSE(world.hud().isUILayer);
    // The icon handle was set while the window was up and reads as empty once it closes, so code
    // must not use the icons after that.
    EXPECT_FALSE(view->left);
    EXPECT_FALSE(world.IsOpen(world.levelUp));
}

TEST(UnlockWindow, AMergeToAKnownLevelShowsNothing) {
    NoticeWorld world(3);
    // Replaces the 3 written by the constructor. The merge gives level 4, which is below 5 and
    // therefore nothing new.
    world.SetInt("GetMaxBuildLv", 5);
    world.Open();
    world.Drag(0, "1");
    EXPECT_EQ(world.LevelOn(1), 4);
    EXPECT_FALSE(world.IsOpen(world.unlock));
    EXPECT_FALSE(world.hud().isUILayer);
}

// One merge causes both a new dog level (4 to 5) and a player level (3 to 4). The two windows must
// come one after the other, the unlock window first.
TEST(UnlockWindow, ALevelUpOfTheSameMergeWaitsUntilTheWindowIsDismissed) {
    NoticeWorld world(4);
    world.Open();
    world.NextMergeLevelsUp();
    world.Drag(0, "1");
    ASSERT_TRUE(world.IsOpen(world.unlock));
    // The player's level has already risen while the unlock window is up; just the window
    // announcing it is held back, with isShowLvUp remembering that it is due.
    EXPECT_EQ(DataManager::lv, 4);
    EXPECT_FALSE(world.IsOpen(world.levelUp));
    EXPECT_TRUE(world.unlock->GetComponent<BuildingUnlockVIew>()->isShowLvUp);
    // Escape dismisses it like the button: the level-up comes next.
    std::vector<engine::UiDrawItem> scratch;
    // Closes the window through the call behind the Escape key instead of a button, so both ways
    // out have to run the same follow-up.
    ASSERT_TRUE(platform::CloseTopmostWindow(*world.scene, scratch));
    world.driver->Frames(2);
    EXPECT_FALSE(world.IsOpen(world.unlock));
    ASSERT_TRUE(world.IsOpen(world.levelUp));
    EXPECT_EQ(world.LevelUp().lvText->text(), "4");
    EXPECT_EQ(world.LevelUp().level, 4);
    const auto& effects = SoundManager::PlayedEffects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "effectLevelUp"), effects.end());
    world.Tap("Canvas/LvUpView/Panel/Close");
    EXPECT_FALSE(world.IsOpen(world.levelUp));
}

TEST(LevelUpWindow, ALevelUpWithoutANewDogOpensItAtOnce) {
    NoticeWorld world(2);
    // The merge gives a level 3 dog, well below 9, so no unlock window stands in the way of the
    // level-up.
    world.SetInt("GetMaxBuildLv", 9);
    world.Open();
    world.NextMergeLevelsUp();
    world.Drag(0, "1");
    EXPECT_FALSE(world.IsOpen(world.unlock));
    ASSERT_TRUE(world.IsOpen(world.levelUp));
    EXPECT_EQ(world.LevelUp().lvText->text(), "4");
    // The player is now at level 4, inside the first ten, whose slots sit at 1, 3, 5 and 10.
    EXPECT_EQ(world.SlotLabels(), (std::vector<std::string>{"Lv.1", "Lv.3", "Lv.5", "Lv.10"}));
    // Level 4 reached the Lv.3 milestone: the slot pays 3 diamonds, once.
    DataManager::diamond = BigNumber(0, 1);
    // Slots count from 0, so slot 1 is the Lv.3 milestone.
    world.Tap("Canvas/LvUpView/Panel/Rewards/1");
    EXPECT_DOUBLE_EQ(Diamonds(), 3);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("LVReward3"), 1);
    EXPECT_TRUE(world.LevelUp().lvReward[1]->GetChild(2)->activeSelf());
    // The second tap must leave the balance alone, because the taken mark is already set.
    world.Tap("Canvas/LvUpView/Panel/Rewards/1");
    EXPECT_DOUBLE_EQ(Diamonds(), 3);
    // The taken mark and the diamonds were committed together.
    EXPECT_EQ(world.store->GetInt("LVReward3"), 1);
    EXPECT_EQ(world.store->GetString("Diamond"), "3");
}

/// The claim button at a player level: its caption, the diamonds it pays; it always closes.
struct ClaimCase {
    const char* name;
    int lv;
    const char* caption;
    // The balance is set to zero first, so this is both the payment and the final total.
    double paid;
};

// At level 2 just Lv.1 is reached, and that slot pays nothing, so the button reads Continue. At
// level 6 both Lv.3 and Lv.5 are due at 3 diamonds each, which makes 6.
const ClaimCase ClaimCases[] = {
    {"NothingDueAtLevel2", 2, "Continue", 0},
    {"Lv3DueAtLevel4", 4, "Claim", 3},
    {"Lv3AndLv5DueAtLevel6", 6, "Claim", 6},
};

class ClaimButton : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(ClaimButton, TakesWhatIsDueAndAlwaysCloses) {
    const ClaimCase& c = GetParam();
    NoticeWorld world(2, c.lv);
    world.Open();
    DataManager::diamond = BigNumber(0, 1);
    // Opens the window directly, without a merge, so the player level can be chosen freely by each
    // case.
    world.levelUp->SetActive(true);
    world.LevelUp().InitView(c.lv, false, false, false);
    EXPECT_EQ(world.LevelUp().claimText->text(), c.caption);
    world.Tap("Canvas/LvUpView/Panel/ClaimBtn");
    EXPECT_FALSE(world.IsOpen(world.levelUp));
    EXPECT_DOUBLE_EQ(Diamonds(), c.paid);
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(LevelUpWindow, ClaimButton, ::testing::ValuesIn(ClaimCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The level-up window shown at a player level with what the level brought (a block, a
/// runner place), and all its milestones taken.
struct MilestoneCase {
    const char* name;
    int lv;
    bool newBlock;
    bool newPlace;
    std::vector<std::string> labels;
    // The player's level divided by the level of the last slot, so level 13 in a row ending at
    // Lv.20 fills 13/20 = 0.65 of the bar.
    float progress;
    // Diamonds paid by the first GetAllReward, at 3 for each reached slot other than the first.
    // Level 15 has reached Lv.13 and Lv.15, so it pays 6.
    double paidByAll;
};

// Levels 10 and 20 are the edge cases: a level that completes a ten already shows the slots of the
// next ten. None of those is reached yet, so nothing is paid.
const MilestoneCase MilestoneCases[] = {
    {"Level13", 13, false, false, {"Lv.11", "Lv.13", "Lv.15", "Lv.20"}, 13.0f / 20, 3},
    {"Level15", 15, false, true, {"Lv.11", "Lv.13", "Lv.15", "Lv.20"}, 15.0f / 20, 6},
    {"Level20", 20, true, false, {"Lv.21", "Lv.23", "Lv.25", "Lv.30"}, 20.0f / 30, 0},
    {"Level10", 10, true, false, {"Lv.11", "Lv.13", "Lv.15", "Lv.20"}, 10.0f / 20, 0},
    {"Level5", 5, true, true, {"Lv.1", "Lv.3", "Lv.5", "Lv.10"}, 5.0f / 10, 6},
};

class Milestones : public ::testing::TestWithParam<MilestoneCase> {};

TEST_P(Milestones, SlotsReadTheNextLevelsAndPayOnceWhenReached) {
    const MilestoneCase& c = GetParam();
    NoticeWorld world(2, c.lv);
    world.Open();
    DataManager::diamond = BigNumber(0, 1);
    world.levelUp->SetActive(true);
    world.LevelUp().InitView(c.lv, c.newBlock, c.newPlace, false);
    EXPECT_EQ(world.SlotLabels(), c.labels);
    EXPECT_FLOAT_EQ(world.LevelUp().progress->fillAmount(), c.progress);
    // Only what the level brought is promised.
    EXPECT_EQ(world.LevelUp().reawrdBlock->activeSelf(), c.newBlock);
    EXPECT_EQ(world.LevelUp().reawrdPath->activeSelf(), c.newPlace);
    // Called twice on purpose: the first call pays what is due, and the second has to find it all
    // taken and leave the total unchanged.
    world.LevelUp().GetAllReward();
    EXPECT_DOUBLE_EQ(Diamonds(), c.paidByAll);
    world.LevelUp().GetAllReward();
    EXPECT_DOUBLE_EQ(Diamonds(), c.paidByAll);
    // The first slot of a ten never pays.
    EXPECT_EQ(
        ManagerUserInfo::GetIntDataByKey(LevelUpView::RewardKey(world.LevelUp().Milestone(0))), 0);
}

INSTANTIATE_TEST_SUITE_P(LevelUpWindow, Milestones, ::testing::ValuesIn(MilestoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelUpWindow, AMilestoneTakenOnceStaysTakenAfterARestart) {
    NoticeWorld world(2, 13);
    // Written to the store before the start, as an earlier session would have left it. Without
    // this mark, level 13 would pay 3 diamonds, as the Level13 case above shows.
    world.SetInt("LVReward13", 1);
    world.Open();
    DataManager::diamond = BigNumber(0, 1);
    world.levelUp->SetActive(true);
    world.LevelUp().InitView(13, false, false, false);
    world.LevelUp().GetAllReward();
    EXPECT_DOUBLE_EQ(Diamonds(), 0);
}

// Two level 7 dogs merge into level 8. The notice appears after the unlock window is dismissed,
// not on top of it.
TEST(FeatureNotice, DogLevel8AnnouncesQuestsWhenTheUnlockWindowCloses) {
    NoticeWorld world(7);
    world.Open();
    world.Drag(0, "1");
    ASSERT_TRUE(world.IsOpen(world.unlock));
    world.Tap("Canvas/BuildingUnlock/Panel/OkBtn");
    ASSERT_TRUE(world.IsOpen(world.notice));
    EXPECT_EQ(world.NoticeText(), "Quests unlocked!");
    world.Tap("Canvas/CongratulationView/Panel/Reward/OkBtn");
    EXPECT_FALSE(world.IsOpen(world.notice));
}

// Three windows are chained by one merge to dog level 10: unlock, level-up, then notice. Each
// opens when the one before it closes.
TEST(FeatureNotice, WithALevelUpPendingTheNoticeComesWhenTheLevelUpIsDismissed) {
    NoticeWorld world(9);
    world.Open();
    world.NextMergeLevelsUp();
    world.Drag(0, "1");
    world.Tap("Canvas/BuildingUnlock/Panel/OkBtn");
    ASSERT_TRUE(world.IsOpen(world.levelUp));
    EXPECT_FALSE(world.IsOpen(world.notice));
    // The level-up window carries the pending notice in this flag and opens it on closing.
    EXPECT_TRUE(world.LevelUp().isShowCon);
    world.Tap("Canvas/LvUpView/Panel/Close");
    ASSERT_TRUE(world.IsOpen(world.notice));
    EXPECT_EQ(world.NoticeText(), "Boosts unlocked!");
    const nlohmann::json dump = DumpMainScene(*world.scene);
    EXPECT_EQ(dump["congratulation"]["text"], "Boosts unlocked!");
    EXPECT_EQ(dump["congratulation"]["icon"], "Sprites/tp1");
}

// The path runs from the merge to dog level 6, through the unlock window and the notice, to the
// rating question. The starting balance of 1 plus 20 for rating gives 21.
TEST(RatingPrompt, DogLevel6OffersItInAWindowOfTheGameAndRatingPays20Diamonds) {
    NoticeWorld world(5);
    world.storeReview->canRequest = true;
    world.Open();
    DataManager::diamond = BigNumber(1, 1);
    world.Drag(0, "1");
    world.Tap("Canvas/BuildingUnlock/Panel/Close");
    ASSERT_TRUE(world.IsOpen(world.notice));
    EXPECT_EQ(world.NoticeText(), "Rate the game and get 20 diamonds!");
    world.Tap("Canvas/CongratulationView/Panel/Close");
    // The question is the game's own window, holding the screen; no system box is asked.
    engine::GameObject* rate = world.hud().rateView.Get();
    ASSERT_TRUE(world.IsOpen(rate));
    EXPECT_TRUE(world.hud().isUILayer);
    EXPECT_EQ(world.storeReview->requestCount, 0);
    world.Tap("Canvas/RateView/Panel/RateBtn");
    EXPECT_FALSE(world.IsOpen(rate));
    EXPECT_FALSE(world.hud().isUILayer);
    EXPECT_DOUBLE_EQ(Diamonds(), 21);
    EXPECT_TRUE(CanvasManager::IsRatingDisabled());
    EXPECT_EQ(world.urls->opened.size(), 1u);
}

/// The other answers of the rating question: nothing paid, and whether it is asked again.
struct RateAnswerCase {
    const char* name;
    const char* button;
    // The opposite of IsRatingDisabled after the answer. In the table below, only the NeverBtn
    // answer turns the question off for good.
    bool askedAgain;
    bool opensMail;
};

const RateAnswerCase RateAnswers[] = {
    {"Later", "LaterBtn", true, false},
    {"Close", "Close", true, false},
    {"Feedback", "FeedbackBtn", true, true},
    {"Never", "NeverBtn", false, false},
};

class RateAnswer : public ::testing::TestWithParam<RateAnswerCase> {};

TEST_P(RateAnswer, PaysNothingAndClosesTheWindow) {
    const RateAnswerCase& c = GetParam();
    NoticeWorld world(5);
    world.storeReview->canRequest = true;
    world.Open();
    DataManager::diamond = BigNumber(1, 1);
    // Goes straight to the rating question by running the notice's closing action, which spares
    // each case the merge and two windows.
    world.hud().CongratulationViewDisableActionBack(1);
    world.driver->Frames(2);
    world.Tap(std::string("Canvas/RateView/Panel/") + c.button);
    EXPECT_FALSE(world.IsOpen(world.hud().rateView.Get()));
    EXPECT_DOUBLE_EQ(Diamonds(), 1);
    EXPECT_EQ(CanvasManager::IsRatingDisabled(), !c.askedAgain);
    EXPECT_EQ(!world.urls->opened.empty(), c.opensMail);
}

INSTANTIATE_TEST_SUITE_P(RatingPrompt, RateAnswer, ::testing::ValuesIn(RateAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// Makes the same merge to dog level 6 as the rating test, but leaves canRequest false as the
// constructor set it, so no notice follows the unlock window.
TEST(RatingPrompt, IsNotOfferedWhenTheStoreCannotAskNow) {
    NoticeWorld world(5);
    world.Open();
    world.Drag(0, "1");
    world.Tap("Canvas/BuildingUnlock/Panel/OkBtn");
    EXPECT_FALSE(world.IsOpen(world.notice));
}

// Checks that the state dump reports what is on screen. Slot 1 at level 13 is the Lv.13 milestone,
// reached but not yet claimed, so its taken flag is false.
TEST(LevelUpDump, ListsTheOpenNoticeAndItsSlots) {
    NoticeWorld world(2, 13);
    world.Open();
    world.levelUp->SetActive(true);
    world.LevelUp().InitView(13, false, false, false);
    const nlohmann::json dump = DumpMainScene(*world.scene);
    EXPECT_NE(std::find(dump["openWindows"].begin(), dump["openWindows"].end(), "lvUpView"),
              dump["openWindows"].end());
    EXPECT_EQ(dump["levelUpView"]["slots"][1]["label"], "Lv.13");
    EXPECT_EQ(dump["levelUpView"]["slots"][1]["taken"], false);
}

}  // namespace
