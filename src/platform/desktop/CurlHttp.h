#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/services/IHttp.h"
#include "platform/services/IMainThreadQueue.h"

namespace platform {

/// HTTP over libcurl. Every request runs on a thread of its own within the limits (connect and
/// total time-outs, a reply-size cap, a redirect count; http and https only) and its completion
/// is posted to the main-thread queue, exactly once. Destroying the client cuts the transfers
/// still running short and waits for their threads; their completions are then not delivered.
class CurlHttp final : public IHttp {
public:
    explicit CurlHttp(IMainThreadQueue& queue, HttpLimits limits = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    void Get(std::string_view url, Completion done) override;
    void PostForm(std::string_view url, const Form& fields, Completion done) override;
    void Download(std::string_view url, Completion done) override;

    /// Runs one request on the calling thread (the workers use it; so may tools).
    static HttpResponse Perform(const std::string& url, const std::optional<std::string>& form,
                                const HttpLimits& limits, const std::atomic<bool>& stop);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void Start(std::string url, std::optional<std::string> form, Completion done);

    IMainThreadQueue& queue_;
    HttpLimits limits_;
    std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
    std::mutex mutex_;
    std::list<Worker> workers_;
};

}  // namespace platform
