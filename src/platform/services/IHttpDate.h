#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// What one question for a web server's clock came to.
struct HttpDateReply {
    /// The server answered (with any status); `date` and `age` are what it said.
    bool answered = false;
    /// The reply's Date header, "" when it had none (or the page may not read it).
    std::string date;
    /// The reply's Age header (seconds a cache kept it), "" when it had none.
    std::string age;
    /// Why there was no answer.
    std::string error;
};

/// The clock of a web server, from the headers of its reply to a HEAD request made past every
/// cache: the time check of a platform without TCP of its own (a browser page). A server on
/// another origin must allow the page and expose its Date header to it.
class IHttpDate {
public:
    static constexpr std::string_view ServiceName = "http date";
    using Completion = std::function<void(const HttpDateReply&)>;
    virtual ~IHttpDate() = default;
    /// Asks the server at `url` (http or https; "" asks the server the game was loaded from).
    /// `done` runs on the main thread exactly once, unless the service is destroyed first.
    virtual void Ask(std::string_view url, Completion done) = 0;
};

}  // namespace platform
