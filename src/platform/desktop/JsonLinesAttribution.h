#pragma once

#include <string>

#include "platform/services/IClock.h"
#include "platform/services/IMiscServices.h"

namespace platform {

/// The desktop's stand-in for the attribution SDK: each event is appended as one JSON line
/// {"name", "value", "time" (local)} to a file. A file that cannot be written is reported once
/// to the log and the events are dropped; the game never stops for it.
class JsonLinesAttribution final : public IAttribution {
public:
    /// `clock` must outlive this object.
    JsonLinesAttribution(std::string path, const IClock& clock);
    void Initialize(std::string_view appId, std::string_view developerKey) override;
    void TrackEvent(std::string_view name, std::string_view value) override;

private:
    void Append(const std::string& line);
    std::string path_;
    const IClock& clock_;
    bool failed_ = false;
};

}  // namespace platform
