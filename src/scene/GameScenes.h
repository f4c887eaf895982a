#pragma once

#include "platform/engine/Scene.h"

/// The game's two scenes: "Launcher", the first one, which starts the outside services and
/// loads "mainScene", the game itself (BuildMainScene).
namespace game_scenes {

inline constexpr const char* LauncherScene = "Launcher";
inline constexpr const char* MainScene = "mainScene";

/// Makes both scenes loadable by name in this scene.
void Register(engine::Scene& scene);
/// Registers both scenes and loads the launcher: the way the game starts.
void Start(engine::Scene& scene);
/// The launcher scene: one object holding the Launcher.
void BuildLauncherScene(engine::Scene& scene);

}  // namespace game_scenes
