#include "board/Block.h"

#include "board/BlocksManager.h"

void Block::Light() {
    if (auto* frame = lightFrame.Get()) {
        frame->SetActive(true);
    }
}

void Block::Dim() {
    if (auto* frame = lightFrame.Get()) {
        frame->SetActive(false);
    }
}

bool Block::IsFree() const {
    // A unit sold or merged away this frame is still a child until the frame ends; it no
    // longer occupies the block.
    int standing = 0;
    for (const auto& child : gameObject().children()) {
        if (!child->IsDestroyQueued()) {
            ++standing;
        }
    }
    return standing <= BlocksManager::childCount;
}
