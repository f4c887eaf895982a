#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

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
    box.size = {2, 2, 2};
    box.isTrigger = trigger;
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
    Box(scene, "SolidB", {0, 0, 0}, false, true);
    auto& solidSide = solidA.AddComponent<Toucher>();
    GameObject& staticTrigger = Box(scene, "Start", {10, 0, 0}, true, false);
    auto& staticSide = staticTrigger.AddComponent<Toucher>();
    Box(scene, "Finish", {10, 0, 0}, true, false);

    // A runner under a moving holder: its box follows the holder's transform.
    GameObject& holder = scene.CreateObject("Holder");
    holder.transform().SetPosition({-20, 0, 0});
    GameObject& runner = Box(scene, "Runner", {0, 0, 0}, true, true);
    runner.transform().SetParent(&holder.transform(), false);
    scene.Step(1 / 60.f);
    EXPECT_TRUE(solidSide.touched.empty()) << "two solid boxes do not report";
    EXPECT_TRUE(staticSide.touched.empty()) << "two boxes without a body do not report";

    holder.transform().SetPosition({10, 0, 0});
    scene.Step(1 / 60.f);
    EXPECT_EQ(staticSide.touched, (std::vector<std::string>{"Runner"}));
}
