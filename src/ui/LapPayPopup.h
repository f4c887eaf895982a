#pragma once

#include <cstdint>
#include <vector>

#include "core/BigNumber.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

class CanvasManager;
class LapPayPopup;

/// The lap pays a HUD shows, oldest first, which is also the order they stand in among the
/// HUD's children. Most are built pop-ups; during a wait that nobody watches, a pay that would
/// have faded before the wait ends is kept here unbuilt, rising and ageing as its pop-up would,
/// because a later pay still stacks above it.
class LapPayStack {
public:
    /// Moves the unbuilt pays on by one frame of dt seconds; the HUD calls it every frame, as
    /// the built ones are updated (a pay shown this frame starts moving the next).
    void Update(float dt);
    /// Pays shown and not yet gone, built or not.
    std::size_t size() const { return entries_.size(); }

private:
    friend class LapPayPopup;
    struct Entry {
        /// The built pop-up (null once it is gone); null for a pay left unbuilt.
        engine::Handle<LapPayPopup> popUp;
        bool unbuilt = false;
        /// An unbuilt pay's anchored position and age, as its pop-up would have them, and the
        /// frame it showed in.
        engine::Vector2 place;
        float age = 0;
        std::int64_t shownFrame = 0;
        /// A built pop-up that has gone.
        bool Gone() const { return !unbuilt && !popUp.Get(); }
    };
    std::vector<Entry> entries_;
    /// The first window among the HUD's children, which the pays stand before.
    engine::Handle<engine::GameObject> firstWindow_;
};

/// A lap's pay written beside the runner as it crosses the finish ("+12"): it rises a little
/// and fades, then removes itself. Besides the coin pop-up at the HUD's coin icon, it tells
/// which dog earned what.
class LapPayPopup : public engine::Component {
public:
    static constexpr float Seconds = 1.1f;
    static constexpr float RisePixelsPerSecond = 70;
    /// How far above the runner's feet the text starts, screen pixels.
    static constexpr float LiftPixels = 46;
    /// Pop-ups closer than this to each other stack one line apart, screen pixels.
    static constexpr float StackPixels = 40;

    /// Creates the pop-up ("Prefabs/UI/LapPay") on the HUD's canvas over the world point.
    /// Nothing without a camera or a canvas. While the scene is unseen until well after the
    /// pop-up would have gone, only its place is kept, in the HUD's LapPayStack.
    static void Show(CanvasManager& canvas, engine::Vector3 worldPoint, const BigNumber& pay);

    void Update(float dt) override;

    /// One frame of a pop-up's rise: its anchored position after dt seconds.
    static engine::Vector2 Risen(engine::Vector2 place, float dt) {
        return {place.x, place.y + RisePixelsPerSecond * dt};
    }

private:
    float age_ = 0;
};
