#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

/// State of an animation controller that the renderer shows and tests read: bool parameters,
/// the named state playing, and the playback speed. While enabled, stateTime advances by
/// dt × speed each frame (a component that follows a path reads it); a disabled animator
/// stands still.
class Animator : public Component {
public:
    float speed = 1;

    void SetBool(std::string_view name, bool value);
    /// False for a parameter never set.
    bool GetBool(std::string_view name) const;
    /// Starts the named state from its beginning.
    void Play(std::string_view state);
    const std::string& currentState() const { return state_; }
    /// Seconds played in the current state, scaled by speed.
    double stateTime() const { return stateTime_; }

    void Update(float dt) override { stateTime_ += double(dt) * speed; }

private:
    std::vector<std::pair<std::string, bool>> bools_;
    std::string state_;
    double stateTime_ = 0;
};

/// A legacy animation: named clips played one at a time. A clip with a length and no loop stops
/// by itself when it has played through; clips never added play until stopped.
class Animation : public Component {
public:
    void AddClip(std::string name, float lengthSeconds, bool loop);
    /// Plays the named clip (or the first clip added, for "") from its beginning.
    void Play(std::string_view clip = "");
    void Stop();
    bool IsPlaying() const { return playing_; }
    const std::string& currentClip() const { return clip_; }
    float time() const { return time_; }

    void Update(float dt) override;

private:
    struct Clip {
        std::string name;
        float length;
        bool loop;
    };
    std::vector<Clip> clips_;
    std::string clip_;
    float length_ = 0;
    bool loop_ = true;
    bool playing_ = false;
    float time_ = 0;
};

/// A particle effect: playing or not. A system with a duration and no loop stops by itself.
/// playCount counts Play calls, for tests.
class Particles : public Component {
public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Awake() override {
        if (playOnAwake) {
            Play();
        }
    }
    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    float time() const { return time_; }

    void Update(float dt) override;

private:
    bool playing_ = false;
    int playCount_ = 0;
    float time_ = 0;
};

}  // namespace engine
