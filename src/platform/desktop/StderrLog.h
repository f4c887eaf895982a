#pragma once

#include <string_view>

#include "platform/services/ILog.h"

namespace platform {

/// The debug log on standard error. Error lines always show ("error: ..."); the debug lines
/// (diagnostics such as "max build lv:") only when asked for, so a normal run stays quiet.
class StderrLog final : public ILog {
public:
    explicit StderrLog(bool showDebug) : showDebug_(showDebug) {}

    void Debug(std::string_view line) override;
    void Error(std::string_view line) override;

    /// True when LAPDOGS_VERBOSE is set to anything but "" or "0".
    static bool VerboseFromEnvironment();

private:
    bool showDebug_;
};

}  // namespace platform
