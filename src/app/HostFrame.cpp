#include "app/HostFrame.h"

#include "app/AdStandIns.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/headless/VirtualClock.h"

void HostFrame::Run(float seconds, int frames) {
    if (draw_) {
        // A host that draws every frame is seen after every frame, whatever its driver waits.
        scene_->SetUnseenUntil(0);
    }
    scene_->Step(seconds, frames);
    if (ads_) {
        // The scene has just set the frame's game time: capped, never negative.
        ads_->Tick(engine::Time::deltaTime);
    }
    if (clock_) {
        for (int frame = 0; frame < frames; ++frame) {
            clock_->Advance(seconds);
        }
    }
    if (draw_) {
        draw_();
    }
}
