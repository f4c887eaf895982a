/*
 * Keeps the playback state and clocks of three kinds of component; nothing here moves or draws.
 * Play sets a clock back to zero and Update adds the frame's time to it, which for clips and
 * particles can also end the playing.
 */
#include "platform/engine/Animator.h"

namespace engine {

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [key, stored] : bools_) {
        if (key == name) {
            stored = value;
            return;
        }
    }
    bools_.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [key, stored] : bools_) {
        if (key == name) {
            return stored;
        }
    }
    return false;
}

void Animator::Play(std::string_view state) {
    state_ = state;
    stateTime_ = 0;
}

void Animation::AddClip(std::string name, float lengthSeconds, bool loop) {
    clips_.push_back({std::move(name), lengthSeconds, loop});
}

void Animation::Play(std::string_view clip) {
    clip_ = clip;
    // These defaults stand when no clip matches: an unknown name plays on until stopped.
    length_ = 0;
    loop_ = true;
    for (const Clip& c : clips_) {
        // front() is reached only inside the loop, so an empty list is never asked for its first
        // clip.
        if (c.name == clip || (clip.empty() && &c == &clips_.front())) {
            clip_ = c.name;
            length_ = c.length;
            loop_ = c.loop;
            break;
        }
    }
    playing_ = true;
    time_ = 0;
}

void Animation::Stop() {
    playing_ = false;
    time_ = 0;
}

void Animation::Update(float dt) {
    if (!playing_) {
        return;
    }
    time_ += dt;
    // A clip of length 0 never ends here, even without loop. The time is not cut back to the
    // length: steps of 0.4 end a 1-second clip at 1.2.
    if (!loop_ && length_ > 0 && time_ >= length_) {
        playing_ = false;
    }
}

void Particles::Play() {
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void Particles::Update(float dt) {
    if (!playing_) {
        return;
    }
    time_ += dt;
    if (!loop && time_ >= duration) {
        playing_ = false;
    }
}

}  // namespace engine
