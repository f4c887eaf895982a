#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Text from outside (a user name, a stored leaderboard row) as valid UTF-8: every byte that
/// does not begin or continue a well-formed character (overlong forms, surrogates and values
/// past U+10FFFF included) becomes U+FFFD, and NUL is dropped. `repaired` tells whether
/// anything changed.
std::string RepairUtf8(std::string_view text, bool& repaired);

}  // namespace platform
