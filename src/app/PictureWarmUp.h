#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/engine/LazyImage.h"

namespace engine {
class Scene;
}

/// Draws every picture of a scene's resources on a few background threads while the game is
/// played, so that the renderer seldom has to draw one itself when a window opens (when it asks
/// for a picture a worker is drawing, it waits for that one only). Stops and joins its workers
/// when destroyed; keeps the pictures alive until then.
class PictureWarmUp {
public:
    PictureWarmUp(std::vector<std::shared_ptr<const engine::LazyImage>> pictures, unsigned workers);
    ~PictureWarmUp();
    PictureWarmUp(const PictureWarmUp&) = delete;
    PictureWarmUp& operator=(const PictureWarmUp&) = delete;

    /// The number of workers worth starting on this machine: one core is left to the game.
    static unsigned DefaultWorkers();
    /// Those of `pictures` that the scene shows as it stands (its world's sprites and its UI's
    /// images, on screen or not) and that are not drawn yet, the largest first, so that the
    /// longest to draw start first.
    static std::vector<std::shared_ptr<const engine::LazyImage>> ShownBy(
        const engine::Scene& scene, std::vector<std::shared_ptr<const engine::LazyImage>> pictures);

private:
    void Work(std::stop_token stop);

    std::vector<std::shared_ptr<const engine::LazyImage>> pictures_;
    std::atomic<size_t> next_{0};
    std::vector<std::jthread> workers_;
};
