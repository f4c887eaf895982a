#pragma once

#include "platform/services/IMiscServices.h"
#include "platform/services/ISettingsStore.h"

namespace platform {

/// The desktop's engagement plugin: an advertising id made once (a random UUID) and kept in the
/// settings database, so that the task server knows this machine again after a restart. No
/// device id on the desktop ("-1": unsupported). Task completion is whatever the task server
/// reports for the id.
class TarvoCPEReceiver final : public IEngagementPlugin {
public:
    static constexpr std::string_view IdKey = "TarvoCPE_AdvertisingId";
    explicit TarvoCPEReceiver(ISettingsStore& store) : store_(store) {}
    std::string RequestAdvertisingId(std::function<void(std::string id)> onId) override;
    std::string RequestDeviceId(std::function<void(std::string id)> onId) override;
    /// A random version-4 UUID, lower case.
    static std::string NewUuid();

private:
    ISettingsStore& store_;
};

}  // namespace platform
