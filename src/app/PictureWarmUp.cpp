/*
 * Background workers share one atomic counter: `next_++` hands each index to a single worker,
 * which asks that picture for its pixels.
 */
#include "app/PictureWarmUp.h"

#include <algorithm>

PictureWarmUp::PictureWarmUp(std::vector<std::shared_ptr<const engine::LazyImage>> pictures,
                             unsigned workers)
    : pictures_(std::move(pictures)) {
    for (unsigned i = 0; i < workers; ++i) {
        workers_.emplace_back([this](std::stop_token stop) { Work(stop); });
    }
}

PictureWarmUp::~PictureWarmUp() {
    // Every worker is told to stop before the first join, so their last pictures finish side by
    // side.
    for (std::jthread& worker : workers_) {
        worker.request_stop();
    }
    workers_.clear();  // joins
}

unsigned PictureWarmUp::DefaultWorkers() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // 4 cores give 3 workers, 16 give 6.
    return std::clamp(cores - 1, 1u, 6u);
}

void PictureWarmUp::Work(std::stop_token stop) {
    for (size_t i = next_++; i < pictures_.size() && !stop.stop_requested(); i = next_++) {
        pictures_[i]->Pixels();
    }
}
