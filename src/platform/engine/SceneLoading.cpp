#include <stdexcept>

#include "platform/engine/Scene.h"

namespace engine {

void Scene::RegisterScene(std::string name, SceneBuilder builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Scene::HasScene(std::string_view name) const {
    return sceneBuilders_.find(name) != sceneBuilders_.end();
}

void Scene::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        throw std::out_of_range("no scene \"" + std::string(name) + "\" is registered");
    }
    pendingScene_ = std::string(name);
    loadPending_ = true;
    if (!inStep_) {
        RunSceneLoad();
    }
}

void Scene::RunSceneLoad() {
    loadPending_ = false;
    // The builder may ask for another scene while it runs; that one follows at the next load.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    // The old objects go the way every destroyed object goes, so handles to them read null and
    // their OnDisable and OnDestroy run before anything of the new scene exists.
    for (const auto& root : roots_) {
        Destroy(root.get());
    }
    RunDestroys();
    sceneName_ = name;
    // Closed by hand, not in a destructor, so that an error of the start-up (which runs as the
    // batch closes) reaches the caller instead of ending the process.
    BeginBatch();
    try {
        sceneBuilders_.at(name)(*this);
    } catch (...) {
        DropBatch();
        throw;
    }
    EndBatch();
}

}  // namespace engine
