#pragma once

namespace engine {
class Scene;
}

namespace scene {

/// A showcase of every kind of object the renderer draws, for looking at the front end before
/// (and beside) the real game: the generated sprites registered in the scene's Resources, a
/// camera looking down at a board of blocks with dogs of several levels and a gift box, the
/// track with its start and finish, runners with trails going round it, path markers, the
/// trash bin, the balloon, a merge burst and a coin pop-up; a UI with a top bar (coins,
/// diamonds, level bar, a radial boost timer) and a window (title, a German and an Arabic
/// line, three buttons of which one is disabled, and a clipped scroll list of 40 entries)
/// whose close button is named "Close". The Arabic line is shaped through the installed
/// ITextShaper when there is one.
void BuildDemoScene(engine::Scene& scene);

}  // namespace scene
