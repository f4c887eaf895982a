#pragma once

#include <cstdint>

#include "platform/services/IHttpDate.h"
#include "platform/web/FetchHttp.h"

namespace platform {

/// A web server's clock in the browser: a HEAD request on emscripten's fetch. Each question
/// carries a query of its own, so neither the browser's cache nor the page's offline worker
/// (which keeps GETs only) can answer it with an old Date.
class FetchHttpDate final : public IHttpDate {
public:
    explicit FetchHttpDate(FetchHttp& http) : http_(http) {}
    void Ask(std::string_view url, Completion done) override;

private:
    FetchHttp& http_;
    std::uint64_t asked_ = 0;
};

}  // namespace platform
