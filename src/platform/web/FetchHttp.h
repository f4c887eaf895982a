#pragma once

#include <memory>
#include <string>

#include "platform/services/IHttp.h"
#include "platform/services/IMainThreadQueue.h"

namespace platform {

/// HTTP in the browser, on emscripten's fetch (the browser's own requests: http and https
/// only, cross-origin servers must allow the page). The browser runs the transfer; its answer
/// comes back on the main thread and is handed on through the main-thread queue, exactly once.
/// Within the limits: the whole request is given up after the total time-out, and a reply that
/// says or turns out to be larger than the cap is cut off. The browser follows redirects itself
/// (it allows about twenty). Destroying the client drops the completions still to come.
class FetchHttp final : public IHttp {
public:
    explicit FetchHttp(IMainThreadQueue& queue, HttpLimits limits = {});
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    void Get(std::string_view url, Completion done) override;
    void PostForm(std::string_view url, const Form& fields, Completion done) override;
    void Download(std::string_view url, Completion done) override;

    /// A completion that also carries the reply's header block ("name: value" lines, "" when
    /// no answer came).
    using HeadersCompletion = std::function<void(const HttpResponse&, const std::string& headers)>;
    /// A HEAD request: only the headers come back.
    void Head(std::string_view url, HeadersCompletion done);
    /// The value of one header in a header block (the name in any case), "" when it is absent.
    static std::string HeaderValue(const std::string& headers, std::string_view name);

    struct Request;

private:
    void Start(std::string method, std::string url, std::string body, HeadersCompletion done);

    IMainThreadQueue& queue_;
    HttpLimits limits_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
