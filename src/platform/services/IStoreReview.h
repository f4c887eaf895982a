#pragma once

// Declared with the other small services.
#include "platform/services/IMiscServices.h"
