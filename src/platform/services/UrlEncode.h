#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// Percent-encodes every byte but the unreserved ones (letters, digits, "-._~"), so that a
/// value holding "&", "=", "?" or spaces stays one value in a query or a form.
std::string PercentEncode(std::string_view text);

/// "name=value&name=value", each side percent-encoded (application/x-www-form-urlencoded).
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace platform
