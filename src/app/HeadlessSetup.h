#pragma once

#include "platform/headless/VirtualClock.h"
#include "scene/ClockStart.h"

/// The outside services of a phone, answered by stand-ins that need no network and no person,
/// on a virtual clock starting at `start` (returned through `clock`). `--headless` and
/// `simulate` play on these.
void InstallFakeServices(ClockStart start, platform::VirtualClock*& clock);
