// Lookups by type and by tag come from lists the scene keeps as components and tags come and
// go; they must answer exactly as a walk over the whole scene would.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Scene.h"

using namespace engine;

namespace {

// A plain type, one derived from it and an unrelated one: a lookup for Manager must also return a
// SpecialManager, while Other must never turn up in it.
struct Manager : Component {};
struct SpecialManager : Manager {};
struct Other : Component {};

}  // namespace

TEST(Finding, ByTypeFollowsComponentsThatComeAndGoInCreationOrder) {
    Scene scene;
    // Asking while the scene is empty means any list kept for Manager starts out empty, so the
    // answers below depend on components being added to it as they are made.
    EXPECT_EQ(scene.FindObjectOfType<Manager>(), nullptr) << "asked before any exists";
    GameObject& first = scene.CreateObject("First");
    Manager& a = first.AddComponent<Manager>();
    GameObject& second = scene.CreateObject("Second");
    SpecialManager& b = second.AddComponent<SpecialManager>();
    second.AddComponent<Other>();
    EXPECT_EQ(scene.FindObjectOfType<Manager>(), &a);
    EXPECT_EQ(scene.FindObjectOfType<SpecialManager>(), &b) << "a derived type on its own";

    // Deactivating the object only hides its component: the lookup skips a and answers b, and
    // after reactivation a must be first again, not moved behind b.
    first.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Manager>(), &b) << "the first on an active object";
    first.SetActive(true);

    scene.Destroy(first);
    EXPECT_EQ(scene.FindObjectOfType<Manager>(), &a) << "destroyed at the end of the frame";
    scene.Step(1 / 60.f);
    EXPECT_EQ(scene.FindObjectOfType<Manager>(), &b);

    // Many come and go, so the registry is compacted under the lists.
    std::vector<Handle<GameObject>> made;
    // Indices 0, 3, ..., 198 get a Manager, 67 in all, and each of the 200 objects gets an Other
    // that the Manager lookup has to pass over.
    for (int i = 0; i < 200; ++i) {
        GameObject& o = scene.CreateObject("Made");
        o.AddComponent<Other>();
        if (i % 3 == 0) {
            o.AddComponent<Manager>();
        }
        // Handles are kept so that the objects can be named again by index after the creation loop
        // and after the mass destruction.
        made.emplace_back(&o);
    }
    // This also removes b, which is older than everything in the loop; otherwise it would be the
    // front of the managers found below.
    scene.Destroy(second);
    for (int i = 0; i < 150; ++i) {
        scene.Destroy(made[std::size_t(i)].Get());
    }
    scene.Step(1 / 60.f);
    std::vector<Manager*> managers;
    scene.FindObjectsOfType(managers);
    // Objects 0 to 149 are gone, which leaves (198 - 150) / 3 + 1 = 17 managers. ASSERT is needed
    // here because front() and back() on an empty vector would be undefined.
    ASSERT_EQ(managers.size(), 17u) << "made 150, 153, ..., 198";
    EXPECT_EQ(&managers.front()->gameObject(), made[150].Get());
    EXPECT_EQ(&managers.back()->gameObject(), made[198].Get());
    EXPECT_EQ(scene.FindObjectOfType<SpecialManager>(), nullptr);

    // A component removed on its own leaves the lists too, its object stays.
    scene.Destroy(*managers.front());
    // The component was only marked for removal; after this step made[150] has no Manager, so the
    // first one is on made[153].
    scene.Step(1 / 60.f);
    EXPECT_EQ(&scene.FindObjectOfType<Manager>()->gameObject(), made[153].Get());
}

// No lookup is made until all 30 objects exist, so the answer has to be gathered from components
// already there, the opposite case to the test above.
TEST(Finding, ByTypeFirstAskedOverAFullSceneFindsEveryDerivedOneInCreationOrder) {
    Scene scene;
    std::vector<Component*> managers, specials;
    for (int i = 0; i < 30; ++i) {
        GameObject& o = scene.CreateObject("Made");
        o.AddComponent<Other>();
        // Remainder 1 gives 10 plain managers and remainder 2 gives 10 special ones, so managers
        // expects 20 entries with the two types alternating and specials expects 10.
        if (i % 3 == 1) {
            managers.push_back(&o.AddComponent<Manager>());
        } else if (i % 3 == 2) {
            Component& special = o.AddComponent<SpecialManager>();
            managers.push_back(&special);
            specials.push_back(&special);
        }
    }
    std::vector<Manager*> foundManagers;
    scene.FindObjectsOfType(foundManagers);
    // Both sides become vectors of Component pointers, so the comparison covers count, identity
    // and order at once.
    EXPECT_EQ(std::vector<Component*>(foundManagers.begin(), foundManagers.end()), managers);
    std::vector<SpecialManager*> foundSpecials;
    scene.FindObjectsOfType(foundSpecials);
    EXPECT_EQ(std::vector<Component*>(foundSpecials.begin(), foundSpecials.end()), specials);
    std::vector<Other*> others;
    scene.FindObjectsOfType(others);
    EXPECT_EQ(others.size(), 30u);
}

TEST(Finding, ByTagTakesTheFirstDepthFirstAndFollowsRetagging) {
    Scene scene;
    // The roots are Board and Late. Depth first the tree reads Board, Left, Deep, Right, Late,
    // although Late was created before Left, Deep and Right, so creation order would give a
    // different answer.
    GameObject& board = scene.CreateObject("Board");
    GameObject& late = scene.CreateObject("Late");
    GameObject& left = scene.CreateObject("Left", &board);
    GameObject& deep = scene.CreateObject("Deep", &left);
    GameObject& right = scene.CreateObject("Right", &board);
    // Tagged in an order unlike the tree's.
    late.SetTag("Unit");
    right.SetTag("Unit");
    deep.SetTag("Unit");
    EXPECT_EQ(scene.FindWithTag("Unit"), &deep);
    std::vector<GameObject*> units;
    scene.FindGameObjectsWithTag("Unit", units);
    EXPECT_EQ(units, (std::vector<GameObject*>{&deep, &right, &late}));

    // Left carries no tag under test; turning it off hides Deep beneath it, so Right becomes the
    // first active Unit.
    left.SetActive(false);
    EXPECT_EQ(scene.FindWithTag("Unit"), &right);
    // The tag changes while Deep is inactive. Once Left is active again Deep must answer to the
    // new tag and no longer to the old one.
    deep.SetTag("Object");
    left.SetActive(true);
    EXPECT_EQ(scene.FindWithTag("Unit"), &right);
    EXPECT_EQ(scene.FindWithTag("Object"), &deep);

    // A parent tagged before its child comes first; a moved object takes its new place.
    board.SetTag("Unit");
    EXPECT_EQ(scene.FindWithTag("Unit"), &board);
    board.SetTag("Untagged");
    right.transform().SetParent(&late.transform(), false);
    // units still holds the three pointers from the earlier call, so the expected two also show
    // that the call replaces the vector's contents and does not append to them.
    scene.FindGameObjectsWithTag("Unit", units);
    EXPECT_EQ(units, (std::vector<GameObject*>{&late, &right}));

    // Right now sits under Late and goes with it, and Deep and Board were retagged, so no Unit
    // remains.
    scene.Destroy(late);
    scene.Step(1 / 60.f);
    EXPECT_EQ(scene.FindWithTag("Unit"), nullptr);
    EXPECT_EQ(scene.FindWithTag("Untagged"), &board) << "the untagged are walked for";
}

TEST(Finding, ByTypeAndTagVisitOnlyWhatTheyAskFor) {
    Scene scene;
    for (int i = 0; i < 500; ++i) {
        scene.CreateObject("Filler").AddComponent<Other>();
    }
    GameObject& manager = scene.CreateObject("Manager");
    manager.AddComponent<Manager>();
    manager.SetTag("GameController");
    scene.FindObjectOfType<Manager>();  // the list is made once, from the whole registry
    // The counter is read after the first lookup, so the cost of building the list stays out of
    // the difference.
    const std::uint64_t before = scene.SearchVisits();
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_NE(scene.FindObjectOfType<Manager>(), nullptr);
        ASSERT_EQ(scene.FindWithTag("GameController"), &manager);
    }
    // 100 frames times 2 lookups, each visiting a single candidate, give 200. A walk over the
    // scene would pass the 500 fillers, which were created before the manager.
    EXPECT_EQ(scene.SearchVisits() - before, 200u) << "one component and one object a frame";
}
