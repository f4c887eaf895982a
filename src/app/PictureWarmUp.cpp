/*
 * Draws lazy images ahead of need on worker threads that share one list and one atomic counter.
 * ShownBy can first narrow and order that list; the workers then take pictures from the front
 * until it runs out or the destructor asks them to stop.
 */
#include "app/PictureWarmUp.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/DrawList.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UiImage.h"

PictureWarmUp::PictureWarmUp(std::vector<std::shared_ptr<const engine::LazyImage>> pictures,
                             unsigned workers)
    : pictures_(std::move(pictures)) {
    // A worker with no picture left to take would only start and end.
    workers = unsigned(std::min<size_t>(workers, pictures_.size()));
    for (unsigned i = 0; i < workers; ++i) {
        // Work may begin at once, so pictures_ and next_ must be declared before workers_ in the
        // class.
        workers_.emplace_back([this](std::stop_token stop) { Work(stop); });
    }
}

PictureWarmUp::~PictureWarmUp() {
    // Every worker is told to stop before the first join, so they finish their current pictures
    // side by side.
    for (std::jthread& worker : workers_) {
        worker.request_stop();
    }
    workers_.clear();  // joins
}

unsigned PictureWarmUp::DefaultWorkers() {
    // hardware_concurrency may return 0, which counts as one core here. So 0 or 1 gives one
    // worker, 4 gives three and 16 gives six.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1u, 6u);
}

void PictureWarmUp::Work(std::stop_token stop) {
    // The atomic increment hands each index to one worker only.
    for (size_t i = next_++; i < pictures_.size() && !stop.stop_requested(); i = next_++) {
        pictures_[i]->Pixels();
    }
}

std::vector<std::shared_ptr<const engine::LazyImage>> PictureWarmUp::ShownBy(
    const engine::Scene& scene, std::vector<std::shared_ptr<const engine::LazyImage>> pictures) {
    engine::DrawLists lists;
    std::vector<engine::UiDrawItem> ui;
    std::vector<engine::WorldDrawItem> world;
    lists.CollectUi(scene, ui);
    lists.CollectWorld(scene, world);
    std::unordered_set<const engine::LazyImage*> shown;
    for (const engine::UiDrawItem& item : ui) {
        if (item.image && item.image->sprite()) {
            shown.insert(item.image->sprite()->image);
        }
    }
    for (const engine::WorldDrawItem& item : world) {
        if (item.renderer->sprite) {
            shown.insert(item.renderer->sprite->image);
        }
    }
    // Matched by address, so a picture must be the same object the sprite points to.
    std::erase_if(pictures, [&shown](const std::shared_ptr<const engine::LazyImage>& picture) {
        return !shown.contains(picture.get()) || picture->IsDrawn();
    });
    // A 200x100 picture goes before a 100x100 one; equal areas keep their given order.
    std::stable_sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
        return a->width() * a->height() > b->width() * b->height();
    });
    return pictures;
}
