/*
 * Collects the tutorial's progress from the scene's Guide, the stored integer keys and
 * PlaneGameManager into one JSON object. The guide and the keys are reported in every case; the
 * hand's fields appear only when a PlaneGameManager is found.
 */
#include "scene/dump/GuideDump.h"

#include "board/Guide.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"

nlohmann::json DumpTutorial(engine::Scene& scene) {
    nlohmann::json out;
    Guide* guide = Guide::Running(scene);
    out["running"] = guide != nullptr;
    // Without a running guide the stage reads "done" and the panel -1.
    out["stage"] = guide ? guide->Stage() : "done";
    out["panel"] = guide ? guide->ShownPanel() : -1;
    nlohmann::json keys;
    for (const char* key : {"NewPlayer", "NewPlayerStep0", "NewPlayerStep1", "NewPlayerStep2",
                            "NewPlayerStep3", "NewPlayerStep4"}) {
        keys[key] = ManagerUserInfo::GetIntDataByKey(key);
    }
    out["keys"] = std::move(keys);
    if (auto* loop = scene.FindObjectOfType<PlaneGameManager>()) {
        engine::GameObject* hand = loop->guide.Get();
        out["isGuideStep"] = loop->isGuideStep;
        out["hand"] = {{"shown", hand && hand->activeSelf()},
                       {"moving", loop->isGuideShow},
                       {"idleSeconds", loop->guideTime}};
    }
    return out;
}
