#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// The answer to one HTTP request. ok is false when no answer came (network error, timeout)
/// or the status was not 2xx; body holds the bytes received either way.
struct HttpResponse {
    bool ok = false;
    int status = 0;
    std::string body;
    std::string error;
};

/// What one request may take before it is given up: a server that is slow, never ends its
/// reply, sends too much or redirects in circles ends the request with ok = false and an error.
struct HttpLimits {
    long connectTimeoutMs = 5000;
    /// The whole request, redirects and body included.
    long totalTimeoutMs = 15000;
    std::size_t maxBytes = 4 * 1024 * 1024;
    long maxRedirects = 5;
};

/// An HTTP client. Requests run in the background; the completion is delivered on the main
/// thread (through the main-thread queue), exactly once per request.
class IHttp {
public:
    static constexpr std::string_view ServiceName = "http";
    using Completion = std::function<void(const HttpResponse&)>;
    using Form = std::vector<std::pair<std::string, std::string>>;
    virtual ~IHttp() = default;
    virtual void Get(std::string_view url, Completion done) = 0;
    /// A form POST (application/x-www-form-urlencoded; the client encodes the fields).
    virtual void PostForm(std::string_view url, const Form& fields, Completion done) = 0;
    /// Downloads raw bytes (a picture) into the response body.
    virtual void Download(std::string_view url, Completion done) = 0;
};

}  // namespace platform
