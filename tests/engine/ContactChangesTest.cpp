// The contact test looks again only at colliders that changed since the last one. These tests
// change boxes in every way the game can between two tests and check that the contacts come out
// as a test of every pair would find them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

using namespace engine;

// Named, since the test files of a folder may be built as one.
namespace contact_changes {

// One fixed step per frame, so that every frame makes exactly one contact test.
constexpr float Step = 0.02f;

struct Logger : Component {
    // Borrowed from the test. It must be set before the first step in which the box can meet
    // another, since it is used without a check.
    std::vector<std::pair<std::string, std::string>>* log = nullptr;
    void OnTriggerEnter(BoxCollider& other) override {
        log->push_back({gameObject().name(), other.gameObject().name()});
    }
};

using Log = std::vector<std::pair<std::string, std::string>>;

/// A runner (trigger with a body) and a gate (solid, no body) three units apart along x.
struct Track {
    // Members are built in this order: the scene comes first because the objects are made in it,
    // and the holder before the runner, its child. The runner's logger keeps the address of the
    // log, so a track must stay where it was built.
    Scene scene;
    Log log;
    GameObject& holder = scene.CreateObject("Holder");
    GameObject& runner = scene.CreateObject("Runner", &holder);
    GameObject& gate = scene.CreateObject("Gate");
    BoxCollider& runnerBox = runner.AddComponent<BoxCollider>();
    BoxCollider& gateBox = gate.AddComponent<BoxCollider>();

    Track() {
        runnerBox.SetTrigger(true);
        // The body sits on the holder, not on the runner. The runner's box finds it through its
        // parent, which lets a case take the body away by changing the parent.
        holder.AddComponent<Rigidbody>();
        runner.AddComponent<Logger>().log = &log;
        gate.transform().SetPosition({3, 0, 0});
        // Gets the first test, in which every box is new, out of the way, so that the frames of a
        // case start from boxes already known.
        scene.Step(Step);
    }
    /// The contacts of one frame, as the runner's side saw them.
    std::vector<std::string> Frame() {
        // Cleared before the step, so the result holds what this frame alone reported.
        log.clear();
        scene.Step(Step);
        std::vector<std::string> seen;
        // The runner carries the track's only logger, so the first name of a pair tells nothing
        // new and is dropped.
        for (const auto& [self, other] : log) {
            seen.push_back(other);
        }
        return seen;
    }
};

// Contacts are reported when they begin. An empty list therefore means that nothing new was
// touched: the boxes may be apart, or may still be touching since an earlier frame.
struct ChangeCase {
    const char* name;
    // Changes between tests, each followed by one frame; the contacts the runner sees in each.
    std::vector<std::pair<std::function<void(Track&)>, std::vector<std::string>>> frames;
};

// GoogleTest finds this by its name and argument type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactChanges : public testing::TestWithParam<ChangeCase> {};

const std::vector<std::string> None;
const std::vector<std::string> Gate{"Gate"};

TEST_P(ContactChanges, ReportWhatATestOfEveryPairWouldFind) {
    Track track;
    ASSERT_EQ(track.Frame(), None) << "apart at the start";
    int frame = 0;
    // The changes add up on one track: each starts from the state the one before it left behind.
    for (const auto& [change, expected] : GetParam().frames) {
        change(track);
        EXPECT_EQ(track.Frame(), expected) << "frame " << frame;
        ++frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ContactChanges,
    testing::Values(
        ChangeCase{"MovedOntoAndStaying",
                   {{[](Track& t) {
                         t.runner.transform().SetPosition({2.5f, 0, 0});
                     },
                     Gate},
                    {[](Track& t) {
                         // Still on the gate, so the contact goes on and is not reported a second
                         // time.
                         t.runner.transform().SetPosition({3, 0, 0});
                     },
                     None},
                    {[](Track& t) {
                         // Leaving the gate logs nothing, but it has to end the contact, or the
                         // return in the next frame would not count as new.
                         t.runner.transform().SetPosition({30, 0, 0});
                     },
                     None},
                    {[](Track& t) {
                         t.runner.transform().SetPosition({3, 0.5f, 0});
                     },
                     Gate}}},
        ChangeCase{"CarriedByItsParent",
                   {{[](Track& t) {
                         // Only the parent is touched here. The runner's local place stays the
                         // same, yet its box has to be looked at again.
                         t.holder.transform().SetPosition({3, 0, 0});
                     },
                     Gate},
                    {[](Track& t) {
                         t.holder.transform().SetPosition({0, 0, 0});
                     },
                     None},
                    {[](Track& t) {
                         // Scaling the parent along x makes the runner's box six times as wide,
                         // enough to reach the gate from the origin.
                         t.holder.transform().SetLocalScale({6, 1, 1});
                     },
                     Gate}}},
        ChangeCase{"TurnedIntoTheGate",
                   {{[](Track& t) {
                         // Longer along z only, which brings it no nearer to a gate that lies
                         // along x.
                         t.runnerBox.SetSize({1, 1, 5});
                     },
                     None},
                    {[](Track& t) {
                         // The box now spans z from -1 to 4. The quarter turn carries local +z to
                         // world +x, so it spans x from -1 to 4 and covers the gate at 3.
                         t.runnerBox.SetCenter({0, 0, 1.5f});
                         t.runner.transform().SetLocalEulerAngles({0, 90, 0});
                     },
                     Gate}}},
        ChangeCase{"GrownAndShrunk",
                   {{[](Track& t) {
                         // Six wide around the origin is -3 to 3, which reaches the middle of the
                         // gate.
                         t.runnerBox.SetSize({6, 1, 1});
                     },
                     Gate},
                    {[](Track& t) {
                         t.runnerBox.SetSize({1, 1, 1});
                     },
                     None},
                    {[](Track& t) {
                         // The same contact from the other side: the gate's box now spans 0 to 6
                         // and reaches the runner, which itself did not change.
                         t.gateBox.SetSize({6, 1, 1});
                     },
                     Gate}}},
        ChangeCase{"CentreMovedOnto",
                   {{[](Track& t) {
                         // The object stays at the origin and only its box is shifted, so no
                         // transform changes in this case.
                         t.runnerBox.SetCenter({3, 0, 0});
                     },
                     Gate},
                    {[](Track& t) {
                         t.gateBox.SetCenter({0, 9, 0});
                     },
                     None},
                    {[](Track& t) {
                         t.gateBox.SetCenter({0, 0, 0});
                     },
                     Gate}}},
        ChangeCase{"DisabledAndEnabledAgainOnTheGate",
                   {{[](Track& t) {
                         t.runner.transform().SetPosition({3, 0, 0});
                     },
                     Gate},
                    {[](Track& t) { t.runnerBox.SetEnabled(false); }, None},
                    {[](Track& t) {
                         // Moved while the box is disabled. Nothing is reported now, but enabling
                         // it in the next frame has to find it at the new place.
                         t.runner.transform().SetPosition({3.2f, 0, 0});
                     },
                     None},
                    {[](Track& t) { t.runnerBox.SetEnabled(true); }, Gate},
                    {[](Track& t) { t.gateBox.SetEnabled(false); }, None},
                    {[](Track& t) { t.gateBox.SetEnabled(true); }, Gate}}},
        ChangeCase{"MovedWhileItsObjectWasInactive",
                   {{[](Track& t) { t.holder.SetActive(false); }, None},
                    {[](Track& t) {
                         // The holder is inactive during this move, so the contact may show only
                         // once the holder is active again.
                         t.runner.transform().SetPosition({3, 0, 0});
                     },
                     None},
                    {[](Track& t) { t.holder.SetActive(true); }, Gate},
                    {[](Track& t) { t.gate.SetActive(false); }, None},
                    {[](Track& t) {
                         // Active again and moved away within one frame: the test must use the new
                         // place and not report a contact at the old one.
                         t.gate.SetActive(true);
                         t.gate.transform().SetPosition({30, 0, 0});
                     },
                     None}}},
        ChangeCase{"PutOnALayerThatIgnoresTheGateAndBack",
                   {{[](Track& t) {
                         // Ignoring works for the pair of layers in either order, so the later
                         // frame with the gate on 5 and the runner on 0 finds nothing either. The
                         // last frame changes the rule alone, and the resting boxes have to be
                         // tested again for it.
                         t.scene.physics().IgnoreLayerCollision(5, 0);
                         t.runner.SetLayer(5);
                         t.runner.transform().SetPosition({3, 0, 0});
                     },
                     None},
                    {[](Track& t) { t.runner.SetLayer(0); }, Gate},
                    {[](Track& t) { t.gate.SetLayer(5); }, None},
                    {[](Track& t) { t.scene.physics().IgnoreLayerCollision(5, 0, false); }, Gate}}},
        ChangeCase{"NoLongerATriggerAndATriggerAgain",
                   {{[](Track& t) {
                         // Two solid boxes make no contact, so the next frame ends it. When the
                         // gate becomes the trigger instead, it begins anew, since one trigger of
                         // the two is enough.
                         t.runner.transform().SetPosition({3, 0, 0});
                     },
                     Gate},
                    {[](Track& t) { t.runnerBox.SetTrigger(false); }, None},
                    {[](Track& t) { t.gateBox.SetTrigger(true); }, Gate}}},
        ChangeCase{
            "LosingAndRegainingItsBody",
            {{[](Track& t) {
                  // Taken from its parent in the next frame, the runner has no body left, and
                  // neither has the gate, so the pair no longer counts. The holder sits unturned
                  // at the origin, so changing the parent does not move the box.
                  t.runner.transform().SetPosition({3, 0, 0});
              },
              Gate},
             {[](Track& t) { t.runner.transform().SetParent(nullptr); }, None},
             {[](Track& t) { t.runner.transform().SetParent(&t.holder.transform()); }, Gate}}},
        ChangeCase{"DestroyedAndMadeAgainOnTheGate",
                   {{[](Track& t) {
                         // A second box under the same holder is put on the gate in the very frame
                         // the gate is destroyed. It has no logger, and the runner, still at the
                         // origin, must see nothing of it.
                         GameObject& other = t.scene.CreateObject("Other", &t.holder);
                         other.AddComponent<BoxCollider>().SetTrigger(true);
                         other.transform().SetPosition({3, 0, 0});
                         t.scene.Destroy(t.gate);
                     },
                     None},
                    {[](Track& t) {
                         // A new object that shares only the name with the destroyed gate. It lies
                         // half a unit from the runner, so a contact with it has to be reported as
                         // new.
                         GameObject& gate = t.scene.CreateObject("Gate");
                         gate.AddComponent<BoxCollider>();
                         gate.transform().SetPosition({0.5f, 0, 0});
                     },
                     Gate}}}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(ContactChanges, ABoxUnderAUiElementFollowsItsLayout) {
    // A UI element's place also follows its anchors and the screen, which tell nothing: such a
    // box is looked at in every test.
    Track track;
    GameObject& canvas = track.scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& panel = track.scene.CreateObject("Panel", &canvas);
    auto& rect = panel.AddComponent<RectTransform>();
    GameObject& badge = track.scene.CreateObject("Badge", &panel);
    badge.AddComponent<BoxCollider>();
    badge.AddComponent<Rigidbody>();
    auto& seen = badge.AddComponent<Logger>();
    seen.log = &track.log;
    // The badge's box is solid, so the gate has to be the trigger of the pair.
    track.gateBox.SetTrigger(true);
    // A thin sheet, vast along x and z, at a height of 1000. Wherever the layout puts the badge
    // sideways, its height alone decides whether they touch.
    track.gateBox.SetSize({1e6f, 1, 1e6f});
    track.gate.transform().SetPosition({0, 1000, 0});
    // One frame with the badge below the sheet, so that its box is already known before the layout
    // moves it.
    track.Frame();
    const Vector3 at = badge.transform().position();

    // Moves the panel, not the badge, by just the height still missing. The assertion below makes
    // sure that the badge was carried along to 1000.
    rect.SetAnchoredPosition({0, 1000 - at.y});
    ASSERT_FLOAT_EQ(badge.transform().position().y, 1000);
    track.log.clear();
    // Stepped directly, because Frame() would drop the first name, and here it matters that the
    // badge is the one told.
    track.scene.Step(Step);
    EXPECT_EQ(track.log, (Log{{"Badge", "Gate"}}));
}

/// A record of one collider in the random scenes, with what it needs to be told apart.
struct Piece {
    // Both pointers belong to the scene. After Destroy they may be used only until the next step
    // is over.
    GameObject* object;
    BoxCollider* box;
};

/// Every touching pair, by a test of every pair with the rules of the contact test.
std::set<std::pair<std::string, std::string>> TouchingPairs(Physics& physics,
                                                            const std::vector<Piece>& pieces) {
    // Each pair is stored with its names in text order, so it is the same entry whichever box
    // comes first. Box10 sorts before Box2, for example.
    std::set<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const BoxCollider& a = *pieces[i].box;
            const BoxCollider& b = *pieces[j].box;
            if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled()) {
                continue;
            }
            if (physics.GetIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer())) {
                continue;
            }
            const Rigidbody* bodyA = a.attachedRigidbody();
            const Rigidbody* bodyB = b.attachedRigidbody();
            // A pair counts if at least one box is a trigger and at least one has a body, unless
            // both hang on the same body. Two boxes that share the body of Holder0 thus never
            // meet.
            if ((!a.isTrigger() && !b.isTrigger()) || (!bodyA && !bodyB) ||
                (bodyA && bodyA == bodyB)) {
                continue;
            }
            Vector3 minA, maxA, minB, maxB;
            a.WorldBounds(minA, maxA);
            b.WorldBounds(minB, maxB);
            // Compares the bounds along the world axes, so a turned box counts with the whole
            // space its bounds take up. Bounds that merely share a face touch as well.
            if (minA.x <= maxB.x && minB.x <= maxA.x && minA.y <= maxB.y && minB.y <= maxA.y &&
                minA.z <= maxB.z && minB.z <= maxA.z) {
                auto names = std::minmax(a.gameObject().name(), b.gameObject().name());
                pairs.insert({names.first, names.second});
            }
        }
    }
    return pairs;
}

TEST(ContactChanges, RandomChangesMeetAsATestOfEveryPair) {
    // Boxes on three layers (1 ignores 2 and itself), under four holders of which two carry a
    // body, changed at random between tests in every way the game can change them.
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // A fixed seed makes a failure repeatable with the same standard library, and the trace
        // above names the seed that failed.
        std::mt19937 random(seed);
        auto uniform = [&](float from, float to) {
            return std::uniform_real_distribution<float>(from, to)(random);
        };
        // Gives an index from 0 to count - 1. The count must not be 0, since count - 1 would wrap
        // around.
        auto pick = [&](std::size_t count) {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
        };
        Scene scene;
        Physics& physics = scene.physics();
        physics.IgnoreLayerCollision(1, 2);
        physics.IgnoreLayerCollision(1, 1);
        Log log;
        std::vector<GameObject*> holders;
        for (int h = 0; h < 4; ++h) {
            holders.push_back(&scene.CreateObject("Holder" + std::to_string(h)));
            if (h < 2) {
                holders.back()->AddComponent<Rigidbody>();
            }
        }
        // Destroyed ones go at the end of the frame, after the test: they still count in it.
        std::vector<Piece> pieces, leaving;
        // Numbers are never used twice, so a name stands for one box through the whole run. The
        // pairs and the left edges are kept by name and rely on that.
        int made = 0;
        auto make = [&] {
            // One box in three has no parent. The others go under a holder, half of which carry a
            // body, so some boxes share one.
            GameObject* parent = pick(3) == 0 ? nullptr : holders[pick(holders.size())];
            GameObject& o = scene.CreateObject("Box" + std::to_string(made++), parent);
            auto& box = o.AddComponent<BoxCollider>();
            box.SetSize({uniform(0.5f, 4), uniform(0.5f, 4), uniform(0.5f, 4)});
            box.SetTrigger(pick(2) == 0);
            if (pick(4) == 0) {
                o.AddComponent<Rigidbody>();
            }
            o.SetLayer(int(pick(3)));
            // The space is small for 14 boxes of up to 4 units, so contacts begin and end often.
            o.transform().SetLocalPosition({uniform(-6, 6), uniform(-2, 2), uniform(-2, 2)});
            // Every box logs, so one contact leaves two entries, one from each side.
            o.AddComponent<Logger>().log = &log;
            pieces.push_back({&o, &box});
        };
        for (int i = 0; i < 14; ++i) {
            make();
        }
        std::vector<std::function<void()>> changes = {
            [&] {
                pieces[pick(pieces.size())].object->transform().SetLocalPosition(
                    {uniform(-6, 6), uniform(-2, 2), uniform(-2, 2)});
            },
            [&] {
                holders[pick(holders.size())]->transform().SetPosition(
                    {uniform(-3, 3), uniform(-1, 1), uniform(-1, 1)});
            },
            [&] {
                pieces[pick(pieces.size())].object->transform().SetLocalEulerAngles(
                    {0, uniform(0, 360), 0});
            },
            [&] {
                holders[pick(holders.size())]->transform().SetLocalScale(
                    {uniform(0.5f, 2), 1, uniform(0.5f, 2)});
            },
            [&] {
                pieces[pick(pieces.size())].box->SetSize(
                    {uniform(0.5f, 4), uniform(0.5f, 4), uniform(0.5f, 4)});
            },
            [&] {
                pieces[pick(pieces.size())].box->SetCenter({uniform(-2, 2), 0, uniform(-1, 1)});
            },
            [&] {
                BoxCollider& box = *pieces[pick(pieces.size())].box;
                box.SetTrigger(!box.isTrigger());
            },
            [&] {
                BoxCollider& box = *pieces[pick(pieces.size())].box;
                box.SetEnabled(!box.enabled());
            },
            [&] {
                GameObject& o = *pieces[pick(pieces.size())].object;
                o.SetActive(!o.activeSelf());
            },
            [&] {
                // Switching a holder takes its boxes out of the test or brings them back together,
                // without touching the boxes themselves.
                GameObject& o = *holders[pick(holders.size())];
                o.SetActive(!o.activeSelf());
            },
            [&] { pieces[pick(pieces.size())].object->SetLayer(int(pick(3))); },
            [&] {
                GameObject& o = *pieces[pick(pieces.size())].object;
                GameObject* to = pick(3) == 0 ? nullptr : holders[pick(holders.size())];
                // The second argument is drawn too, so a box sometimes keeps its world place and
                // sometimes jumps with its new parent. Either way it may gain, lose or swap its
                // body.
                o.transform().SetParent(to ? &to->transform() : nullptr, pick(2) == 0);
            },
            [&] {
                std::size_t i = pick(pieces.size());
                scene.Destroy(pieces[i].object);
                // Kept for one more frame, as the coming test still sees the destroyed box. A new
                // one is made at once, so there are always 14 to pick from.
                leaving.push_back(pieces[i]);
                pieces.erase(pieces.begin() + std::ptrdiff_t(i));
                make();
            },
            [&] { physics.IgnoreLayerCollision(0, 2, pick(2) == 0); },
        };
        std::set<std::pair<std::string, std::string>> before;
        for (int frame = 0; frame < 400; ++frame) {
            // Between none and two changes per frame. In a frame without any, nothing new may be
            // reported.
            for (std::size_t n = pick(3); n > 0; --n) {
                changes[pick(changes.size())]();
            }
            // What the coming test will see: the living boxes and those destroyed since the last
            // step. The list of the latter is emptied here, because their pointers end with this
            // step.
            std::vector<Piece> present = pieces;
            present.insert(present.end(), leaving.begin(), leaving.end());
            leaving.clear();
            // Has to be worked out before the step, while the destroyed boxes can still be read.
            std::set<std::pair<std::string, std::string>> now = TouchingPairs(physics, present);
            // The left edges at the test (what is destroyed is gone once the frame is over).
            std::map<std::string, float> leftEdges;
            for (const Piece& p : present) {
                Vector3 min, max;
                p.box->WorldBounds(min, max);
                leftEdges[p.object->name()] = min.x;
            }
            log.clear();
            scene.Step(Step);

            // Only pairs that touch now and did not at the last test should be told. With {A, B}
            // before and {A, B}, {A, C} now, that leaves {A, C}. Both sets are sorted, as
            // set_difference requires.
            std::set<std::pair<std::string, std::string>> expected;
            std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                                std::inserter(expected, expected.begin()));
            // Both sides are told, one right after the other.
            ASSERT_EQ(log.size() % 2, 0u) << "frame " << frame;
            std::set<std::pair<std::string, std::string>> told;
            std::vector<std::pair<float, float>> edges;
            // Reads the log two entries at a time. The check for an even size above keeps k + 1
            // inside it, and the second entry must be the first with its names swapped.
            for (std::size_t k = 0; k < log.size(); k += 2) {
                ASSERT_EQ(log[k].first, log[k + 1].second) << "frame " << frame;
                ASSERT_EQ(log[k].second, log[k + 1].first) << "frame " << frame;
                auto names = std::minmax(log[k].first, log[k].second);
                told.insert({names.first, names.second});
                // The smaller left edge comes first in each pair, so the check below asks for
                // contacts in the order of that edge, then of the other: (-2, 1) before (-2, 3)
                // before (0, 0.5).
                edges.push_back(std::minmax(leftEdges[log[k].first], leftEdges[log[k].second]));
            }
            EXPECT_EQ(told, expected) << "frame " << frame;
            // The set swallows a pair told twice, so its size is held against the log to catch
            // repeats.
            EXPECT_EQ(told.size() * 2, log.size()) << "each pair once, frame " << frame;
            EXPECT_TRUE(std::is_sorted(edges.begin(), edges.end()))
                << "by the left edges, frame " << frame;
            // Replaced even when nothing was told, so that a pair that has parted counts as new
            // when it meets again.
            before = now;
        }
    }
}

TEST(ContactChanges, ATestLooksOnlyAtTheBoxesThatChanged) {
    // A board of still boxes and one runner: each test works out the runner's box alone.
    Scene scene;
    for (int i = 0; i < 40; ++i) {
        GameObject& block = scene.CreateObject("Block" + std::to_string(i));
        // Eight to a row, three units apart: block 13 stands at x = 5 * 3 = 15 and z = 1 * 3 = 3.
        block.transform().SetPosition({float(i % 8) * 3, 0, float(i / 8) * 3});
        block.AddComponent<BoxCollider>();
    }
    GameObject& runner = scene.CreateObject("Runner");
    runner.AddComponent<BoxCollider>().SetTrigger(true);
    runner.AddComponent<Rigidbody>();
    scene.Step(Step);
    // Taken after the first step, in which all the boxes are new, so that their first reads do not
    // count.
    const std::uint64_t before = scene.physics().ColliderReads();
    for (int frame = 0; frame < 100; ++frame) {
        // Runs from x = 0 to 24.75 along the first row, straight through its blocks. Touching a
        // still block must not cause it to be read again.
        runner.transform().SetPosition({float(frame) * 0.25f, 0, 0});
        scene.Step(Step);
    }
    // One read per frame for the runner makes 100. Reading the blocks as well would add 40 for
    // each frame.
    EXPECT_EQ(scene.physics().ColliderReads() - before, 100u);
}

}  // namespace contact_changes
