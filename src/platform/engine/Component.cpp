/*
 * Switches a component on and off and runs its sequences, which wait in sequences_ between
 * resumes. StartSequence appends a slot and runs it to its first wait, TickSequences resumes the
 * slots whose wait is over, and StopAllSequences marks slots cancelled. tickDepth_ counts the runs
 * in progress, and while it is above 0 StopAllSequences leaves the slots in place, because the
 * running code finds them by index.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/Services.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

Scene& Component::scene() const {
    return owner_->scene();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && awoken_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Comes before the early return, so the change is reported even when no hook will run, as on
    // an inactive object.
    if (owner_) {
        owner_->CollidersChanged();
    }
    if (!owner_ || !awoken_ || !owner_->activeInHierarchy()) {
        return;
    }
    // enableCalled_ pairs the hooks, so OnDisable runs only after an OnEnable. It changes before
    // the hook is called: an OnEnable that disables its own component gets its OnDisable at once.
    if (enabled && !enableCalled_) {
        enableCalled_ = true;
        owner_->scene().NoteEnabled(*this);
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

void Component::StartSequence(Sequence sequence) {
    if (!sequence.Valid()) {
        return;
    }
    if (!owner_ || !owner_->activeInHierarchy() || destroyQueued_ || owner_->IsDestroyQueued()) {
        platform::Services::Log().Debug("sequence not started: its object is inactive: " +
                                        (owner_ ? owner_->Path() : std::string("?")));
        return;
    }
    sequences_.push_back(Slot{std::move(sequence)});
    owner_->scene().AddSequencer(*this);
    std::size_t index = sequences_.size() - 1;
    // Run it to its first wait now; the vector may grow meanwhile, so find the slot again.
    sequences_[index].running = true;
    ++tickDepth_;
    struct Guard {
        Component& c;
        std::size_t i;
        ~Guard() {
            --c.tickDepth_;
            if (i < c.sequences_.size()) {
                c.sequences_[i].running = false;
            }
        }
    } guard{*this, index};
    Sequence* running = &sequences_[index].sequence;
    running->Begin();
}

void Component::StopAllSequences() {
    for (auto& slot : sequences_) {
        slot.cancelled = true;
    }
    if (tickDepth_ == 0) {
        DropFinishedSequences();
    }
}

int Component::RunningSequenceCount() const {
    int count = 0;
    for (const auto& slot : sequences_) {
        // A cancelled sequence leaves the count at once, though its slot may stay a while longer.
        if (!slot.cancelled && !slot.sequence.Done()) {
            ++count;
        }
    }
    return count;
}

void Component::TickSequences(bool fixedStep) {
    ++tickDepth_;
    struct DepthGuard {
        std::int32_t& depth;
        ~DepthGuard() { --depth; }
    } depthGuard{tickDepth_};
    // Sequences started while ticking are appended and wait for the next pass.
    std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count && i < sequences_.size(); ++i) {
        Slot& slot = sequences_[i];
        // A slot still marked running is passed over, so a nested tick cannot resume a sequence
        // from within itself.
        if (slot.cancelled || slot.running || slot.sequence.Done()) {
            continue;
        }
        auto& state = slot.sequence.State();
        bool ready = fixedStep ? state.ReadyAfterFixedStep() : state.ReadyInFrame();
        if (!ready) {
            continue;
        }
        slot.running = true;
        struct RunGuard {
            Component& c;
            std::size_t i;
            ~RunGuard() {
                if (i < c.sequences_.size()) {
                    c.sequences_[i].running = false;
                }
            }
        } runGuard{*this, i};
        sequences_[i].sequence.Resume();
    }
}

void Component::DropFinishedSequences() {
    std::erase_if(sequences_, [](const Slot& slot) {
        // A cancelled slot that is still running is kept, since erasing it would destroy the
        // sequence in the middle of its own code.
        return !slot.running && (slot.cancelled || slot.sequence.Done());
    });
}

}  // namespace engine
