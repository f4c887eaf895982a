/*
 * Simulates rewarded video ads: settings come from JSON, a network object pretends to load videos,
 * and a shared stage counts each one down. LoadRewarded starts a timed load, FinishLoad draws
 * whether it found a video, and Show hands that video to the stage. When the stage ends it, the
 * network starts the next load and then passes the outcome on. Time advances only through the Tick
 * calls, so both the stage and the network need ticking.
 */
#include "platform/desktop/AdStandIn.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

/// Reads a number within [min, max] into `out`; anything else keeps `out` and is reported.
void ReadNumber(const nlohmann::json& object, const char* key, float min, float max, float& out,
                std::string* problems) {
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    if (it->is_number()) {
        double value = it->get<double>();
        // The range is checked on the double, before narrowing, so a number such as 1e300 never
        // reaches the float cast.
        if (std::isfinite(value) && value >= min && value <= max) {
            out = float(value);
            return;
        }
    }
    if (problems) {
        *problems += std::string("adStandIn.") + key + " must be a number from " +
                     std::to_string(min) + " to " + std::to_string(max) + "; using " +
                     std::to_string(out) + "\n";
    }
}

}  // namespace

AdStandInSettings AdStandInSettings::FromJson(std::string_view settingsText,
                                              std::string* problems) {
    AdStandInSettings settings;
    // With exceptions switched off, malformed text comes back as a discarded value instead of
    // throwing.
    nlohmann::json root = nlohmann::json::parse(settingsText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (problems) {
            *problems +=
                "the build settings are not a JSON object; the ad stand-in uses its "
                "defaults\n";
        }
        return settings;
    }
    auto it = root.find("adStandIn");
    if (it == root.end()) {
        return settings;
    }
    if (!it->is_object()) {
        if (problems) {
            *problems += "adStandIn must be an object; the ad stand-in uses its defaults\n";
        }
        return settings;
    }
    // The minimum of 0.5 keeps zero out of the length, which matters because AdStage::progress
    // divides by the length its stage was given.
    ReadNumber(*it, "videoSeconds", 0.5f, 600, settings.videoSeconds, problems);
    ReadNumber(*it, "loadDelaySeconds", 0, 600, settings.loadDelaySeconds, problems);
    ReadNumber(*it, "fillRate", 0, 1, settings.fillRate, problems);
    ReadNumber(*it, "failRate", 0, 1, settings.failRate, problems);
    return settings;
}

float AdStage::secondsLeft() const {
    // The clock runs on while a finished video waits to be closed, hence the clamps here and in
    // progress(): 7 seconds into a 5 second video gives 0 left and progress 1.
    return showing() ? std::max(0.0f, videoSeconds_ - elapsed_) : 0.0f;
}

float AdStage::progress() const {
    return showing() ? std::min(1.0f, elapsed_ / videoSeconds_) : 0.0f;
}

void AdStage::Play(std::string network, std::string placement,
                   std::function<void(AdOutcome)> done) {
    // The refusal is reported before Play returns, and the video already showing keeps its names,
    // clock and callback.
    if (showing()) {
        done(AdOutcome::Failed);
        return;
    }
    network_ = std::move(network);
    placement_ = std::move(placement);
    elapsed_ = 0;
    // Storing the callback is what makes showing() true, so an empty function would leave the
    // stage idle.
    done_ = std::move(done);
}

void AdStage::Tick(float seconds) {
    if (!showing()) {
        return;
    }
    elapsed_ += seconds;
    if (elapsed_ < videoSeconds_) {
        return;
    }
    // A decided outcome wins over the automatic one. It is cleared before End runs, so a listener
    // may decide the following video without having that choice wiped. With neither set, the video
    // stays up until Close.
    if (nextOutcome_) {
        AdOutcome outcome = *nextOutcome_;
        nextOutcome_.reset();
        End(outcome);
    } else if (autoOutcome_) {
        End(*autoOutcome_);
    }
}

void AdStage::Close() {
    // With no video up, finished() is false and End returns without effect, so a stray close does
    // nothing.
    End(finished() ? AdOutcome::Completed : AdOutcome::Skipped);
}

bool AdStage::End(AdOutcome outcome) {
    if (!showing()) {
        return false;
    }
    // The stage is free before anyone hears the outcome: a listener may ask for the next video.
    auto done = std::move(done_);
    // A moved-from std::function has an unspecified state; only this reset guarantees that
    // showing() turns false.
    done_ = nullptr;
    elapsed_ = 0;
    done(outcome);
    return true;
}

StandInAdNetwork::StandInAdNetwork(std::string name, std::shared_ptr<AdStage> stage,
                                   AdStandInSettings settings, std::function<float()> draw01)
    : name_(std::move(name)),
      stage_(std::move(stage)),
      settings_(settings),
      draw01_(std::move(draw01)) {}

void StandInAdNetwork::Initialize() {
    LoadRewarded();
}

void StandInAdNetwork::Initialize(std::string_view gameId, bool testMode) {
    gameId_ = std::string(gameId);
    testMode_ = testMode;
    LoadRewarded();
}

void StandInAdNetwork::LoadRewarded() {
    // Callers need not check first: a waiting video, a running load or an unavailable network
    // turns the call into a no-op.
    if (ready_ || loading_ || unavailable_) {
        return;
    }
    loading_ = true;
    retryLeft_ = -1;
    loadLeft_ = settings_.loadDelaySeconds;
    // With no delay the load finishes inside this call, so ready_ may already be true on return.
    if (loadLeft_ <= 0) {
        FinishLoad();
    }
}

void StandInAdNetwork::FinishLoad() {
    loading_ = false;
    // The draw stays below 1, so a rate of 1 always fills and 0 never does. A draw of 0.3 against
    // a rate of 0.25 finds nothing and sets the retry timer.
    ready_ = !unavailable_ && draw01_() < settings_.fillRate;
    if (!ready_ && !unavailable_) {
        retryLeft_ = RetrySeconds;
    }
}

void StandInAdNetwork::ShowRewarded(std::string_view placement,
                                    std::function<void(AdOutcome)> done) {
    Show(placement, std::move(done));
}

void StandInAdNetwork::Show(std::string_view placement, std::function<void(AdOutcome)> done) {
    if (!ready_ || draw01_() < settings_.failRate) {
        // The failure is told at the next tick, never inside the call.
        ready_ = false;
        failing_ = std::move(done);
        return;
    }
    ready_ = false;
    // The callback holds a plain `this`, so the network has to outlive the video it put on the
    // stage. Loading starts before the caller hears the outcome, so a listener already sees the
    // next load under way.
    stage_->Play(name_, std::string(placement), [this, done = std::move(done)](AdOutcome outcome) {
        LoadRewarded();
        done(outcome);
    });
}

void StandInAdNetwork::Tick(float seconds) {
    // Moved out before it is called, so a listener that asks for another video and fails again
    // stores a new callback for the next tick.
    if (auto failing = std::move(failing_)) {
        failing_ = nullptr;
        LoadRewarded();
        failing(AdOutcome::Failed);
    }
    // A load begun by the failure branch above is already charged with this tick's seconds.
    if (loading_) {
        loadLeft_ -= seconds;
        if (loadLeft_ <= 0) {
            FinishLoad();
        }
    } else if (retryLeft_ >= 0) {
        // A negative value means no retry is pending, so a remainder of exactly 0 still waits for
        // a later tick.
        retryLeft_ -= seconds;
        if (retryLeft_ < 0) {
            LoadRewarded();
        }
    }
}

void StandInAdNetwork::SetUnavailable(bool unavailable) {
    unavailable_ = unavailable;
    // Cancels the running load and the pending retry, but a video already on the stage plays on;
    // the load requested at its end is then ignored.
    if (unavailable) {
        ready_ = false;
        loading_ = false;
        retryLeft_ = -1;
    } else {
        LoadRewarded();
    }
}

}  // namespace platform
