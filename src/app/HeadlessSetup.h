#pragma once

#include "app/AdStandIns.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/VirtualClock.h"
#include "scene/script/ClockStart.h"

/// The outside services of a phone, answered by stand-ins that need no network and no person,
/// on a virtual clock starting at `start` (returned through `clock`). `--headless` and
/// `simulate` play on these.
void InstallFakeServices(ClockStart start, platform::VirtualClock*& clock);

/// The game as `--headless` and `simulate` play it: the stand-in services on a virtual clock
/// from `start`, the ad stand-ins moved on every frame, and the scenes started and stepped until
/// the launcher has made way for the main scene. The core services (data folder, settings
/// store) are installed first.
class HeadlessGame {
public:
    explicit HeadlessGame(ClockStart start);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    platform::VirtualClock* clock = nullptr;
    AdStandIns ads;
    engine::Scene scene;
    platform::HeadlessDriver driver;
};
