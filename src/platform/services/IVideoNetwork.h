#pragma once

// Declared with the ads wrapper (same outcome type).
#include "platform/services/IAdsWrapper.h"
