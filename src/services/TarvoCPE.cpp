/*
 * Fetches the advertising id through the engagement plugin and keeps the answer for later calls.
 */
#include "services/TarvoCPE.h"

#include "platform/services/IMiscServices.h"
#include "platform/services/Services.h"

using platform::Services;

GAIDState TarvoCPE::TryGetGAID(std::string& id) {
    if (!Services::Has<platform::IEngagementPlugin>()) {
        return GAIDState::Unsupported;
    }
    // A kept "0" means no answer yet, so each further call asks again until another value replaces
    // it.
    if (!aaid_ || *aaid_ == "0") {
        // The callback holds `this`.
        aaid_ = Services::Get<platform::IEngagementPlugin>().RequestAdvertisingId(
            [this](std::string received) {
                aaid_ = std::move(received);
                if (OnGetGAIDSuccessfully) {
                    OnGetGAIDSuccessfully();
                }
            });
    }
    id = *aaid_;
    if (id.empty() || id == "-1") {
        return GAIDState::Unsupported;
    }
    return id == "0" ? GAIDState::Pending : GAIDState::Success;
}
