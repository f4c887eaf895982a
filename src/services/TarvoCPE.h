#pragma once

#include <functional>
#include <optional>
#include <string>

/// What asking the engagement plugin for the advertising id gave.
enum class GAIDState { Pending = 0, Unsupported = 1, Success = 2 };

/// The bridge to the maker's engagement plugin (IEngagementPlugin): the advertising id, once.
class TarvoCPE {
public:
    std::function<void()> OnGetGAIDSuccessfully;
    GAIDState TryGetGAID(std::string& id);

private:
    std::optional<std::string> aaid_;
};
