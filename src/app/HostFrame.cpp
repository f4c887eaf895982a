#include "app/HostFrame.h"

#include "app/AdStandIns.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/headless/VirtualClock.h"

void HostFrame::Run(float seconds) {
    scene_->Step(seconds);
    if (ads_) {
        // The scene has just set the frame's game time: capped, never negative.
        ads_->Tick(engine::Time::deltaTime);
    }
    if (clock_) {
        clock_->Advance(seconds);
    }
    if (draw_) {
        draw_();
    }
}
