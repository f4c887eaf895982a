#include "board/Block.h"

#include "board/BlocksManager.h"
#include "board/Build.h"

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

void Block::OnPointerDown() {
    pressed_.Reset();
    for (const auto& child : gameObject().children()) {
        Build* unit = child->GetComponent<Build>();
        if (unit && !child->IsDestroyQueued()) {
            pressed_ = engine::Handle<Build>(unit);
            unit->OnPointerDown();
            return;
        }
    }
}

void Block::OnPointerUp() {
    Build* unit = pressed_.Get();
    pressed_.Reset();
    if (unit) {
        unit->OnPointerUp();
    }
}
