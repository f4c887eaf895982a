#pragma once

#include <string>

#include "platform/engine/Component.h"

/// The first scene's only component: starts the outside services the game needs before it
/// plays (purchases, game services, attribution), then loads the main scene.
class Launcher : public engine::Component {
public:
    /// The scene loaded once the services are started.
    std::string nextScene = "mainScene";

    void Start() override;
};
