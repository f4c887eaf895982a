/*
 * Ties scene names to their builders and starts the game: both scenes are registered before the
 * launcher is loaded by name, and the launcher is given the main scene's name as its next.
 */
#include "scene/GameScenes.h"

#include "ads/Launcher.h"
#include "scene/MainScene.h"

namespace game_scenes {

void BuildLauncherScene(engine::Scene& scene) {
    engine::GameObject& launcher = scene.CreateObject("Launcher");
    launcher.AddComponent<Launcher>().nextScene = MainScene;
}

void Register(engine::Scene& scene) {
    scene.RegisterScene(LauncherScene, BuildLauncherScene);
    scene.RegisterScene(MainScene, BuildMainScene);
}

void Start(engine::Scene& scene) {
    Register(scene);
    scene.LoadScene(LauncherScene);
}

}  // namespace game_scenes
