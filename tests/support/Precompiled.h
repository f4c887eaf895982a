#pragma once

// Compiled once and read first by every test file (CMakeLists.txt): GoogleTest, the standard
// library and the game headers that most tests read. A test still includes what it uses, so
// that it compiles without this header too.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "support/MainSceneWorld.h"
#include "support/OffscreenTarget.h"
#include "support/RecordWorld.h"
#include "ui/CanvasManager.h"
