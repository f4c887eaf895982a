#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

/// Writes every hook it receives into a shared journal as "name:Hook".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update(float) override { Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* hook) { journal_.push_back(name_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace

TEST(Lifecycle, HooksRunInOrderAndStartWaitsForTheNextFrame) {
    std::vector<std::string> journal;  // outlives the scene, which reports to it when it goes
    Scene scene;
    GameObject& object = scene.CreateObject("Unit");
    object.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));

    scene.Step(1 / 60.f);
    scene.Step(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                                 "a:Update"}));
}

TEST(Lifecycle, ComponentCreatedDuringAnUpdateStartsOnTheFollowingFrame) {
    std::vector<std::string> journal;  // outlives the scene, which reports to it when it goes
    Scene scene;
    struct Spawner : Component {
        std::vector<std::string>& journal;
        bool done = false;
        explicit Spawner(std::vector<std::string>& j) : journal(j) {}
        void Update(float) override {
            if (!done) {
                done = true;
                scene().CreateObject("Child").AddComponent<Recorder>(journal, "b");
            }
        }
    };
    scene.CreateObject("Spawner").AddComponent<Spawner>(journal);
    scene.Step(1 / 60.f);  // the spawner starts, updates and creates b
    EXPECT_EQ(journal, (std::vector<std::string>{"b:Awake", "b:OnEnable"}));
    scene.Step(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:Awake", "b:OnEnable", "b:Start", "b:Update"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesItsSubtreeAndReactivatingEnablesIt) {
    std::vector<std::string> journal;  // outlives the scene, which reports to it when it goes
    Scene scene;
    GameObject& parent = scene.CreateObject("Window");
    GameObject& child = scene.CreateObject("Button", &parent);
    child.AddComponent<Recorder>(journal, "c");
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable"}));
    scene.Step(1 / 60.f);
    EXPECT_EQ(journal.size(), 1u) << "an inactive subtree is not updated or started";

    parent.SetActive(true);
    scene.Step(1 / 60.f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c:OnDisable", "c:OnEnable", "c:Start", "c:Update"}));
}

TEST(Lifecycle, ObjectCreatedInactiveAwakesAtItsFirstActivation) {
    std::vector<std::string> journal;  // outlives the scene, which reports to it when it goes
    Scene scene;
    GameObject& parent = scene.CreateObject("Hidden");
    parent.SetActive(false);
    scene.CreateObject("Inner", &parent).AddComponent<Recorder>(journal, "d");
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"d:Awake", "d:OnEnable"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoNull) {
    std::vector<std::string> journal;  // outlives the scene, which reports to it when it goes
    Scene scene;
    GameObject& object = scene.CreateObject("Unit");
    GameObject& child = scene.CreateObject("Model", &object);
    auto& recorder = object.AddComponent<Recorder>(journal, "e");
    Handle<GameObject> objectHandle(object);
    Handle<GameObject> childHandle(child);
    Handle<Recorder> componentHandle(recorder);
    scene.Step(1 / 60.f);
    journal.clear();

    struct Killer : Component {
        Handle<GameObject> victim;
        bool sawVictimAfterDestroy = false;
        void Update(float) override {
            if (victim) {
                scene().Destroy(victim.Get());
                sawVictimAfterDestroy = bool(victim);
            }
        }
    };
    auto& killer = scene.CreateObject("Killer").AddComponent<Killer>();
    killer.victim = objectHandle;
    scene.Step(1 / 60.f);  // the killer starts and destroys in its first Update
    EXPECT_TRUE(killer.sawVictimAfterDestroy) << "the object lives until the end of the frame";
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(scene.Find("Unit"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"e:Update", "e:OnDisable", "e:OnDestroy"}));
}

TEST(Lifecycle, TreeChangesDuringUpdateDoNotBreakTheFrame) {
    Scene scene;
    // Every updater replaces itself: it creates a successor, moves under it, destroys the
    // first root and deactivates a neighbour, all in the middle of the Update pass.
    struct Churn : Component {
        void Update(float) override {
            GameObject& fresh = scene().CreateObject("Fresh");
            fresh.AddComponent<Churn>();
            GameObject* first = scene().roots().front().get();
            if (first != &gameObject()) {
                first->SetActive(false);
                scene().Destroy(first);
            }
            gameObject().transform().SetParent(&fresh.transform());
            scene().Destroy(gameObject());
        }
    };
    for (int i = 0; i < 10; ++i) {
        scene.CreateObject("Churn").AddComponent<Churn>();
    }
    for (int frame = 0; frame < 20; ++frame) {
        scene.Step(1 / 60.f);
    }
    // Each frame the started churners (created the frame before) replace themselves one for
    // one, so the population stays small and the frame never trips over the changes.
    EXPECT_GT(scene.ComponentCount(), 0u);
    EXPECT_LE(scene.ComponentCount(), 20u);
}

TEST(Lifecycle, TemplateTreeIsBuiltWholeBeforeAnyAwake) {
    std::vector<std::string> journal;  // outlives the scene, which reports to it when it goes
    Scene scene;
    scene.resources().RegisterTemplate("Prefabs/Box", [&](GameObject& root) {
        root.AddComponent<Recorder>(journal, "root");
        journal.push_back("built-root");
        scene.CreateObject("Lid", &root).AddComponent<Recorder>(journal, "lid");
        journal.push_back("built-lid");
    });
    GameObject& box = scene.Instantiate("Prefabs/Box");
    EXPECT_EQ(box.name(), "Box");
    EXPECT_EQ(box.templatePath(), "Prefabs/Box");
    EXPECT_EQ(journal, (std::vector<std::string>{"built-root", "built-lid", "root:Awake",
                                                 "root:OnEnable", "lid:Awake", "lid:OnEnable"}));
    GameObject& copy = scene.Instantiate(box);
    EXPECT_NE(copy.FindChild("Lid"), nullptr);
}

TEST(Lifecycle, UnknownTemplateIsAnErrorNamingThePath) {
    Scene scene;
    try {
        scene.Instantiate("Prefabs/Nothing");
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("Prefabs/Nothing"), std::string::npos);
    }
    EXPECT_THROW(scene.resources().LoadSprite("Sprites/None"), std::out_of_range);
}

TEST(Finding, ByTypeTagAndPathSeeOnlyActiveObjects) {
    Scene scene;
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& shop = scene.CreateObject("Shop", &canvas);
    GameObject& buy = scene.CreateObject("BuyBtn", &shop);
    buy.SetTag("Buy");
    struct Marker : Component {};
    buy.AddComponent<Marker>();

    EXPECT_EQ(scene.Find("Canvas/Shop/BuyBtn"), &buy);
    EXPECT_EQ(scene.Find("Shop/BuyBtn"), &buy);
    EXPECT_EQ(scene.Find("/Shop/BuyBtn"), nullptr) << "a leading slash starts at a root";
    EXPECT_EQ(scene.FindWithTag("Buy"), &buy);
    EXPECT_NE(scene.FindObjectOfType<Marker>(), nullptr);

    shop.SetActive(false);
    EXPECT_EQ(scene.Find("Canvas/Shop/BuyBtn"), nullptr);
    EXPECT_EQ(scene.FindWithTag("Buy"), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(canvas.FindChild("Shop/BuyBtn"), &buy) << "a child search also sees inactive ones";
}

TEST(Lifecycle, LateUpdateSeesWhatTheFramesUpdatesAndSequencesDid) {
    // A follower placed in LateUpdate never lags a frame behind what it follows, however that
    // moved: in an Update, or in a sequence resumed after the Updates.
    struct Mover : Component {
        void Update(float) override { transform().SetLocalPosition({1, 0, 0}); }
        void Start() override { StartSequence(MoveLater()); }
        Sequence MoveLater() {
            co_await NextFrame();
            transform().SetLocalPosition({2, 0, 0});
        }
    };
    struct Follower : Component {
        explicit Follower(std::vector<float>& seen) : seen_(seen) {}
        void LateUpdate(float) override { seen_.push_back(transform().parent()->position().x); }
        std::vector<float>& seen_;
    };
    std::vector<float> seen;
    Scene scene;
    GameObject& leader = scene.CreateObject("Leader");
    leader.AddComponent<Mover>();
    GameObject& follower = scene.CreateObject("Follower", &leader);
    follower.AddComponent<Follower>(seen);

    scene.Step(1 / 60.f);  // both start; the mover's Update puts it at 1
    scene.Step(1 / 60.f);  // the Update puts it at 1 again, then the sequence at 2
    scene.Step(1 / 60.f);
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 1}));
}
