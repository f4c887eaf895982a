// A wait that nobody watches may leave undone what would fade before it ends (the lap pays, the
// coin pop-ups, the counting coin balance), but when it ends the scene holds exactly what a wait
// in front of the player leaves: every object in the same place among its siblings, with the same
// texts, colours and positions.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/HostFrame.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Trail.h"
#include "platform/headless/HeadlessDriver.h"
#include "support/MainSceneWorld.h"
#include "support/ReachableBoard.h"

using testing_support::MainSceneWorld;

namespace {

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));
    return text;
}

std::string Numbers(engine::Vector3 v) {
    return Number(v.x) + " " + Number(v.y) + " " + Number(v.z);
}

/// One line per object, depth first: what a picture or a look at it shows.
void Describe(const engine::GameObject& object, const std::string& path,
              std::vector<std::string>& out) {
    std::ostringstream line;
    line << path << (object.activeSelf() ? "" : " (inactive)") << " at "
         << Numbers(object.transform().localPosition()) << " turned "
         << Numbers(object.transform().localEulerAngles());
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        line << " anchored " << Number(rect->anchoredPosition().x) << " "
             << Number(rect->anchoredPosition().y);
    }
    if (const auto* graphic = object.GetComponent<engine::Graphic>()) {
        const engine::Color c = graphic->color();
        line << " colour " << Number(c.r) << " " << Number(c.g) << " " << Number(c.b) << " "
             << Number(c.a);
    }
    if (const auto* label = object.GetComponent<engine::Label>()) {
        line << " \"" << label->text() << "\"";
    }
    if (const auto* trail = object.GetComponent<engine::Trail>()) {
        line << " trail";
        for (std::size_t i = 0; i < trail->pointCount(); ++i) {
            line << " " << Numbers(trail->point(i).position) << "/" << Number(trail->point(i).age);
        }
    }
    out.push_back(line.str());
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const engine::GameObject& child = *object.children()[i];
        Describe(child, path + "/" + child.name(), out);
    }
}

std::vector<std::string> Snapshot(const engine::Scene& scene) {
    std::vector<std::string> lines;
    for (const auto& root : scene.roots()) {
        Describe(*root, root->name(), lines);
    }
    return lines;
}

struct UnseenCase {
    const char* name;
    int units;
    bool speedBoost;
};

/// The scene after each of a few waits of 0.1 s frames; `watched`: by a host that draws every
/// frame (it draws nothing here).
std::vector<std::vector<std::string>> WaitsOf(const UnseenCase& c, bool watched) {
    MainSceneWorld world;
    testing_support::SeedReachableBoard(c.units, c.speedBoost);
    world.Start();
    HostFrame frame(*world.scene, nullptr, world.clock);
    if (watched) {
        frame.SetDraw([] {});
    }
    world.driver = std::make_unique<platform::HeadlessDriver>(*world.scene, world.clock, frame);
    world.driver->WaitSeconds(1.5);
    world.driver->SetWaitFrames(0.1f, 0);
    std::vector<std::vector<std::string>> seen;
    for (double wait : {0.35, 2.0, 3.0, 29.9, 0.01, 3.0, 60.0}) {
        world.driver->WaitSeconds(wait);
        seen.push_back(Snapshot(*world.scene));
    }
    return seen;
}

class UnseenWait : public ::testing::TestWithParam<UnseenCase> {};

TEST_P(UnseenWait, EndsWithTheSceneAWatchedWaitLeaves) {
    const auto watched = WaitsOf(GetParam(), true);
    const auto unseen = WaitsOf(GetParam(), false);
    ASSERT_EQ(unseen.size(), watched.size());
    for (std::size_t wait = 0; wait < watched.size(); ++wait) {
        ASSERT_EQ(unseen[wait].size(), watched[wait].size()) << "objects after wait " << wait;
        for (std::size_t i = 0; i < watched[wait].size(); ++i) {
            ASSERT_EQ(unseen[wait][i], watched[wait][i]) << "after wait " << wait;
        }
    }
}

const UnseenCase UnseenCases[] = {
    {"OneRunner", 1, false},
    {"FullBoardSpeedBoost", testing_support::ReachableBlocks, true},
};

INSTANTIATE_TEST_SUITE_P(Boards, UnseenWait, ::testing::ValuesIn(UnseenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
