// The engine keeps world matrices and each collider's rigid body between reads; these tests
// change the scene in every way that should make it look again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

/// The world matrix worked out from the local values alone, root first.
Matrix4 FreshWorld(const GameObject& object) {
    const Transform& t = object.transform();
    Matrix4 local = Matrix4::Trs(t.localPosition(), t.localRotation(), t.localScale());
    // Recurses up to the root, so the product is root * ... * parent * local. It reads only local
    // values and never a kept world matrix, so a stale one cannot slip into the expected result.
    return object.parent() ? FreshWorld(*object.parent()) * local : local;
}

// Compares without tolerance, so even a rounding difference counts. A failed ASSERT leaves only
// this helper; the caller goes on to its next check.
void ExpectSame(const Matrix4& a, const Matrix4& b, const std::string& what) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            ASSERT_EQ(a.m[c][r], b.m[c][r]) << what << " at [" << c << "][" << r << "]";
        }
    }
}

// Root, Middle and Leaf form one line of descent, with Other as a separate root to move under. The
// scene must stay the first member, because the references after it are initialised by calls on it
// in declaration order.
struct Chain {
    Scene scene;
    GameObject& root = scene.CreateObject("Root");
    GameObject& middle = scene.CreateObject("Middle", &root);
    GameObject& leaf = scene.CreateObject("Leaf", &middle);
    GameObject& other = scene.CreateObject("Other");
    Chain() {
        root.transform().SetPosition({3, 1, -2});
        middle.transform().SetLocalPosition({1, 0, 4});
        middle.transform().SetLocalEulerAngles({0, 30, 0});
        leaf.transform().SetLocalPosition({0.5f, 2, 0});
        other.transform().SetPosition({-7, 0, 9});
        // The scale makes Other's matrix more than a shift, so keeping the world place and keeping
        // the local values lead to different results for Middle.
        other.transform().SetLocalScale({2, 2, 2});
    }
};

// A named alteration of the chain; the name is printed when a matrix differs afterwards.
struct Change {
    const char* name;
    std::function<void(Chain&)> apply;
};

}  // namespace

TEST(KeptWorldMatrix, FollowsEveryChangeAboveAndAtTheObject) {
    const Change changes[] = {
        {"root moves",
         [](Chain& c) {
             c.root.transform().SetPosition({10, 0, 0});
         }},
        {"root turns",
         [](Chain& c) {
             c.root.transform().SetLocalEulerAngles({0, 0, 90});
         }},
        {"root scales",
         [](Chain& c) {
             c.root.transform().SetLocalScale({3, 1, 1});
         }},
        {"middle turns by quaternion",
         [](Chain& c) {
             c.middle.transform().SetRotation(Quaternion::Euler({10, 20, 30}));
         }},
        {"leaf moves in world",
         [](Chain& c) {
             c.leaf.transform().SetPosition({1, 1, 1});
         }},
        {"middle to another parent, keeping its place",
         [](Chain& c) { c.middle.transform().SetParent(&c.other.transform(), true); }},
        {"middle to another parent, keeping its local values",
         [](Chain& c) { c.middle.transform().SetParent(&c.other.transform(), false); }},
        {"middle to the roots", [](Chain& c) { c.middle.transform().SetParent(nullptr, false); }},
        {"leaf to the root", [](Chain& c) { c.leaf.transform().SetParent(&c.root.transform()); }},
    };
    // Each change gets a new chain, so the changes do not add up and a failure belongs to one of
    // them alone.
    for (const Change& change : changes) {
        Chain chain;
        // Read first, so that every matrix of the chain is kept before the change.
        (void)chain.leaf.transform().position();
        (void)chain.leaf.transform().InverseTransformPoint({0, 0, 0});
        change.apply(chain);
        ExpectSame(chain.leaf.transform().localToWorldMatrix(), FreshWorld(chain.leaf),
                   change.name);
        // The inverse is checked separately: a correct world matrix does not show that a kept
        // inverse was renewed too.
        ExpectSame(chain.leaf.transform().worldToLocalMatrix(),
                   FreshWorld(chain.leaf).InverseAffine(), change.name);
        ExpectSame(chain.middle.transform().localToWorldMatrix(), FreshWorld(chain.middle),
                   change.name);
    }
}

TEST(KeptRigidbody, ColliderFindsItsBodyAgainAfterChanges) {
    // Counts entries into the trigger; the total is never reset, so the expectations below are
    // running totals.
    struct Toucher : Component {
        int touches = 0;
        void OnTriggerEnter(BoxCollider&) override { ++touches; }
    };
    Scene scene;
    GameObject& finish = scene.CreateObject("Finish");
    finish.AddComponent<BoxCollider>().SetTrigger(true);
    auto& seen = finish.AddComponent<Toucher>();
    GameObject& holder = scene.CreateObject("Holder");
    // Finish stays where it was created, so 50 along x keeps the runner's box clear of it until
    // the holder is brought over.
    holder.transform().SetPosition({50, 0, 0});
    GameObject& runner = scene.CreateObject("Runner", &holder);
    runner.AddComponent<BoxCollider>();
    scene.Step(1 / 60.f);

    // Brings the holder over the trigger for one step and takes it away for another, so that the
    // next meeting counts as a new entry. The result is the total so far, not the entries of this
    // meeting.
    auto meet = [&] {
        holder.transform().SetPosition({0, 0, 0});
        scene.Step(1 / 60.f);
        int touches = seen.touches;
        holder.transform().SetPosition({50, 0, 0});
        scene.Step(1 / 60.f);
        return touches;
    };
    EXPECT_EQ(meet(), 0) << "no body yet";

    // The box has already been stepped without a body, so a kept answer of "none" has to be
    // dropped when the parent gains one.
    auto& body = holder.AddComponent<Rigidbody>();
    EXPECT_EQ(meet(), 1) << "a body added to the parent carries the runner's box";

    GameObject& loose = scene.CreateObject("Loose");
    // With its local values kept, the runner lands at Loose's place, which like Finish was never
    // moved. The boxes overlap, so only the missing body keeps the count at 1.
    runner.transform().SetParent(&loose.transform(), false);
    scene.Step(1 / 60.f);
    EXPECT_EQ(seen.touches, 1) << "moved away from its body, the box no longer counts";
    runner.transform().SetParent(&holder.transform(), false);
    EXPECT_EQ(meet(), 2) << "back under its body";

    scene.Destroy(body);
    // Destruction takes effect at the end of a step, so one must pass before the meeting; the
    // total then stays at 2.
    scene.Step(1 / 60.f);
    EXPECT_EQ(meet(), 2) << "the destroyed body no longer carries it";
}

namespace {

// Shared by the hook types below, so the test must zero both before the step it measures.
int updates = 0;
int fixedUpdates = 0;

struct PublicHooks : Component {
    void Update(float) override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
};
// The overrides are private here, yet a virtual call through Component still reaches them. Code
// that named HiddenHooks::Update from outside would not compile.
class HiddenHooks : public Component {
    void Update(float) override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
};
// Declares no hook itself; both come from PublicHooks and must run once for this object, not be
// missed or run twice.
struct InheritedHooks : PublicHooks {
    int own = 0;
};
// The second Update makes the bare name ambiguous, so taking its address without a target type
// would fail. It has no FixedUpdate, which is why the two totals differ.
struct OverloadedUpdate : Component {
    void Update(float) override { ++updates; }
    void Update(int times) { updates += times; }
};
struct NoHooks : Component {};

}  // namespace

TEST(StepHooks, ReachEveryTypeThatHasThemHoweverDeclared) {
    Scene scene;
    GameObject& o = scene.CreateObject("Hooks");
    o.AddComponent<PublicHooks>();
    o.AddComponent<HiddenHooks>();
    o.AddComponent<InheritedHooks>();
    o.AddComponent<OverloadedUpdate>();
    o.AddComponent<NoHooks>();
    scene.Step(0.02f);  // nothing runs in the frame a component was made in
    // Drops whatever the first step counted, leaving the second step alone to be measured.
    updates = fixedUpdates = 0;
    scene.Step(0.02f);
    // Update is reached in four types, all but NoHooks; FixedUpdate in three, as OverloadedUpdate
    // lacks it. The total of 3 also means that a step of 0.02 runs one fixed update per component.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(fixedUpdates, 3);
}
