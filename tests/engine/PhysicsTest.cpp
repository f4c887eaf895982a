#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

// Keeps the other object's name for each call, duplicates included, so a contact reported twice
// makes the list longer than the expected one.
struct Toucher : Component {
    std::vector<std::string> touched;
    void OnTriggerEnter(BoxCollider& other) override {
        touched.push_back(other.gameObject().name());
    }
};

GameObject& Box(Scene& scene, const char* name, Vector3 at, bool trigger, bool body) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetTrigger(trigger);
    if (body) {
        o.AddComponent<Rigidbody>().Sleep();
    }
    return o;
}

}  // namespace

TEST(Contacts, TriggerEnterOncePerNewPairOnBothSides) {
    Scene scene;
    GameObject& unit = Box(scene, "Unit", {0, 30, 0}, true, true);
    GameObject& block = Box(scene, "Block", {0, 0, 0}, true, false);
    auto& unitSide = unit.AddComponent<Toucher>();
    auto& blockSide = block.AddComponent<Toucher>();
    scene.Step(1 / 60.f);
    EXPECT_TRUE(unitSide.touched.empty());

    unit.transform().SetPosition({0.5f, 0, 0});  // set down onto the block
    // The boxes stay overlapped for all ten steps, 0.5 apart in x, so reporting per step instead
    // of per new pair would lengthen both lists.
    for (int i = 0; i < 10; ++i) {
        scene.Step(1 / 60.f);
    }
    EXPECT_EQ(unitSide.touched, (std::vector<std::string>{"Block"}));
    EXPECT_EQ(blockSide.touched, (std::vector<std::string>{"Unit"}));

    unit.transform().SetPosition({0, 30, 0});
    scene.Step(1 / 60.f);
    unit.transform().SetPosition({0, 0, 0});
    scene.Step(1 / 60.f);
    EXPECT_EQ(unitSide.touched.size(), 2u) << "separating and touching again is a new contact";
}

TEST(Contacts, NeedATriggerAndARigidBodyAndFollowTheParent) {
    Scene scene;
    GameObject& solidA = Box(scene, "SolidA", {0, 0, 0}, false, true);
    // SolidB shares SolidA's place and both have bodies, which leaves the missing trigger as the
    // reason for silence.
    Box(scene, "SolidB", {0, 0, 0}, false, true);
    auto& solidSide = solidA.AddComponent<Toucher>();
    GameObject& staticTrigger = Box(scene, "Start", {10, 0, 0}, true, false);
    auto& staticSide = staticTrigger.AddComponent<Toucher>();
    // Finish covers Start exactly and both are triggers, so here the missing body is what keeps
    // the pair silent.
    Box(scene, "Finish", {10, 0, 0}, true, false);

    // A runner under a moving holder: its box follows the holder's transform.
    GameObject& holder = scene.CreateObject("Holder");
    holder.transform().SetPosition({-20, 0, 0});
    GameObject& runner = Box(scene, "Runner", {0, 0, 0}, true, true);
    // With false the runner keeps its local position 0 and lands at the holder's -20. Keeping its
    // world position would leave it on the solid boxes at 0, and the later move of the holder from
    // -20 to 10 would carry it to 30, past Start.
    runner.transform().SetParent(&holder.transform(), false);
    scene.Step(1 / 60.f);
    EXPECT_TRUE(solidSide.touched.empty()) << "two solid boxes do not report";
    EXPECT_TRUE(staticSide.touched.empty()) << "two boxes without a body do not report";

    holder.transform().SetPosition({10, 0, 0});
    scene.Step(1 / 60.f);
    EXPECT_EQ(staticSide.touched, (std::vector<std::string>{"Runner"}));
}

namespace {

// Writes "own>other", so the two reports of one pair can be told apart. `log` must be set before
// the first contact, because the hook writes through it.
struct Logger : Component {
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(BoxCollider& other) override {
        log->push_back(gameObject().name() + ">" + other.gameObject().name());
    }
};

/// Five gates along x and two runners; each object logs its contacts into one list.
std::vector<GameObject*> GatesAndRunners(Scene& scene, std::vector<std::string>& log,
                                         float runnersAt, float gap) {
    std::vector<GameObject*> objects;
    // Creation order differs from the order along x, so the two cannot be confused in the log.
    // Neighbours share an edge, such as 1..3 and 3..5, but gates have no bodies and do not report
    // each other.
    const float gates[] = {8, 2, 6, 0, 4};
    for (int i = 0; i < 5; ++i) {
        std::string name = "Gate" + std::to_string(i);
        objects.push_back(&Box(scene, name.c_str(), {gates[i], 0, 0}, true, false));
    }
    objects.push_back(&Box(scene, "RunnerA", {runnersAt, 0, 0}, false, true));
    objects.push_back(&Box(scene, "RunnerB", {runnersAt + gap, 0, 0}, true, true));
    for (GameObject* o : objects) {
        o->AddComponent<Logger>().log = &log;
    }
    return objects;
}

}  // namespace

TEST(Contacts, MovedBoxesReportNewPairsInTheOrderOfAFirstTest) {
    // Runners that arrive on the gates after some steps away report the same contacts in the
    // same order as runners that stood there from the first test on: with a runner's left edge
    // level with a gate's and with all edges apart.
    for (float gap : {3.0f, 3.5f}) {
        SCOPED_TRACE(gap);
        Scene first;
        std::vector<std::string> expected;
        GatesAndRunners(first, expected, 1, gap);
        first.Step(1 / 60.f);
        // With gap 3, RunnerA spans 0..2 and overlaps the gates at 0 and 2, while RunnerB spans
        // 3..5 and covers the gate at 4. That is three pairs, each logged from both sides: 6
        // entries.
        ASSERT_GE(expected.size(), 6u);

        Scene moved;
        std::vector<std::string> log;
        std::vector<GameObject*> objects = GatesAndRunners(moved, log, -40, gap);
        for (int i = 0; i < 3; ++i) {
            moved.Step(1 / 60.f);
        }
        ASSERT_TRUE(log.empty());
        // Indices 5 and 6 are the runners, since the five gates come first in the list.
        objects[5]->transform().SetPosition({1, 0, 0});
        objects[6]->transform().SetPosition({1 + gap, 0, 0});
        moved.Step(1 / 60.f);
        EXPECT_EQ(log, expected);

        // Leaving some gates and coming back reports those again, and only those.
        log.clear();
        objects[6]->transform().SetPosition({40, 0, 0});
        moved.Step(1 / 60.f);
        EXPECT_TRUE(log.empty());
        objects[6]->transform().SetPosition({1 + gap, 0, 0});
        moved.Step(1 / 60.f);
        std::vector<std::string> again;
        for (const std::string& entry : expected) {
            // RunnerA stays on its gates and must not report again, so the expected entries are
            // the earlier ones that name RunnerB, in their old order.
            if (entry.find("RunnerB") != std::string::npos &&
                entry.find("RunnerA") == std::string::npos) {
                again.push_back(entry);
            }
        }
        EXPECT_EQ(log, again);
    }
}

TEST(Contacts, ABoxThatGrowsInPlaceStartsTouching) {
    Scene scene;
    GameObject& runner = Box(scene, "Runner", {0, 0, 0}, false, true);
    GameObject& gate = Box(scene, "Gate", {5, 0, 0}, true, false);
    auto& side = runner.AddComponent<Toucher>();
    scene.Step(1 / 60.f);
    ASSERT_TRUE(side.touched.empty());
    gate.GetComponent<BoxCollider>()->SetSize({10, 2, 2});
    scene.Step(1 / 60.f);
    EXPECT_EQ(side.touched, (std::vector<std::string>{"Gate"}));
}

TEST(Contacts, LayersThatIgnoreEachOtherNeverMeet) {
    // Runners on a layer of their own meet the finish line and each other, never the gate
    // that stands on the same spot; a unit on the default layer meets the gate.
    constexpr int Runners = 8, Finish = 9;
    Scene scene;
    scene.physics().IgnoreLayerCollision(Runners, 0);
    scene.physics().IgnoreLayerCollision(Finish, 0);
    GameObject& finish = Box(scene, "Finish", {0, 0, 0}, false, false);
    finish.SetLayer(Finish);
    Box(scene, "Gate", {0, 0, 0}, false, false);
    GameObject& a = Box(scene, "RunnerA", {-40, 0, 0}, true, true);
    GameObject& b = Box(scene, "RunnerB", {-40, 0, 0.5f}, true, true);
    GameObject& unit = Box(scene, "Unit", {40, 0, 0}, true, true);
    a.SetLayer(Runners);
    b.SetLayer(Runners);
    auto& seenByA = a.AddComponent<Toucher>();
    auto& seenByUnit = unit.AddComponent<Toucher>();
    auto& seenByFinish = finish.AddComponent<Toucher>();
    scene.Step(1 / 60.f);
    EXPECT_EQ(seenByA.touched, (std::vector<std::string>{"RunnerB"}));

    // Step by step along x over the gate and the finish, as runners and a dragged unit move.
    for (int step = 0; step <= 40; ++step) {
        a.transform().SetPosition({float(step - 40), 0, 0});
        b.transform().SetPosition({float(step - 40), 0, 0.5f});
        unit.transform().SetPosition({float(40 - step), 0, 0});
        scene.Step(1 / 50.f);
    }
    EXPECT_EQ(seenByA.touched, (std::vector<std::string>{"RunnerB", "Finish"}));
    EXPECT_EQ(seenByUnit.touched, (std::vector<std::string>{"Gate"}));
    EXPECT_EQ(seenByFinish.touched, (std::vector<std::string>{"RunnerA", "RunnerB"}));

    // A unit moved onto the runners' layer meets the finish at the next test.
    unit.SetLayer(Runners);
    scene.Step(1 / 50.f);
    EXPECT_EQ(seenByUnit.touched,
              (std::vector<std::string>{"Gate", "Finish", "RunnerA", "RunnerB"}));
    EXPECT_FALSE(scene.physics().GetIgnoreLayerCollision(Runners, Finish));
    EXPECT_TRUE(scene.physics().GetIgnoreLayerCollision(0, Runners));
}
