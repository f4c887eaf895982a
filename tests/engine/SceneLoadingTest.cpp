#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"

using namespace engine;

namespace {

/// Writes its hooks into a journal as "name:Hook" and runs `onUpdate` in its first Update.
class Probe : public Component {
public:
    // The journal is held by reference, so it must outlive the component; the test declares it
    // before the Scene, which is therefore destroyed first.
    Probe(std::vector<std::string>& journal, std::string name, std::function<void()> onUpdate = {})
        : journal_(journal), name_(std::move(name)), onUpdate_(std::move(onUpdate)) {}
    void Awake() override { Log("Awake"); }
    void Start() override { Log("Start"); }
    void Update(float) override {
        Log("Update");
        // The callback is moved out of the member before it runs. It cannot run twice, and it
        // lives in a local whatever the call does to this component.
        if (auto once = std::exchange(onUpdate_, nullptr)) {
            once();
        }
    }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* hook) { journal_.push_back(name_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
    std::function<void()> onUpdate_;
};

TEST(SceneLoading, ALoadAskedDuringAFrameReplacesEverythingAtItsEnd) {
    std::vector<std::string> journal;
    Scene scene;
    scene.RegisterScene("first", [&](Scene& s) {
        GameObject& o = s.CreateObject("Gate");
        // This asks for the load in the middle of a frame, while the object that asks is still
        // being updated.
        o.AddComponent<Probe>(journal, "gate", [&s] { s.LoadScene("second"); });
        s.CreateObject("Extra");
    });
    scene.RegisterScene(
        "second", [&](Scene& s) { s.CreateObject("World").AddComponent<Probe>(journal, "world"); });

    // Outside a frame the scene is built at once; its objects wake when it stands.
    scene.LoadScene("first");
    EXPECT_EQ(scene.sceneName(), "first");
    EXPECT_EQ(journal, std::vector<std::string>{"gate:Awake"});
    // The handle is taken while the object lives, so it can later show that the object is gone
    // without touching freed memory.
    Handle<GameObject> gate(scene.Find("Gate"));

    scene.Step(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"gate:Awake", "gate:Start", "gate:Update",
                                                 "gate:OnDestroy", "world:Awake"}));
    EXPECT_EQ(scene.sceneName(), "second");
    EXPECT_FALSE(gate);
    EXPECT_EQ(scene.Find("Extra"), nullptr);
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0]->name(), "World");

    // The new scene starts in the next frame, like anything created in a frame.
    scene.Step(1 / 60.f);
    EXPECT_EQ(journal.back(), "world:Update");
}

TEST(SceneLoading, AnUnknownSceneIsRefusedByName) {
    Scene scene;
    scene.CreateObject("Stays");
    try {
        scene.LoadScene("nowhere");
        FAIL() << "an unknown scene was accepted";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("nowhere"), std::string::npos);
    }
    // The refused load must leave the current scene as it was, so the name has to be checked
    // before anything is torn down.
    EXPECT_NE(scene.Find("Stays"), nullptr);
}

}  // namespace

namespace {

class ThrowsOnAwake : public Component {
public:
    void Awake() override { throw std::runtime_error("the save cannot be read"); }
};

// The error of a start-up that fails as the scene wakes reaches the caller (who can show it and
// quit) instead of ending the process from inside a destructor.
TEST(SceneLoading, AnErrorWhileTheNewSceneWakesReachesTheCaller) {
    std::vector<std::string> journal;
    Scene scene;
    scene.RegisterScene("broken",
                        [](Scene& s) { s.CreateObject("Loop").AddComponent<ThrowsOnAwake>(); });
    EXPECT_THROW(scene.LoadScene("broken"), std::runtime_error);
    // The scene is still usable: a good scene loads over it.
    scene.RegisterScene(
        "good", [&](Scene& s) { s.CreateObject("World").AddComponent<Probe>(journal, "world"); });
    scene.LoadScene("good");
    EXPECT_EQ(journal, std::vector<std::string>{"world:Awake"});
}

}  // namespace
