#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/services/IClock.h"
#include "platform/services/IDaytimeSocket.h"
#include "platform/services/IHttpDate.h"

namespace platform {
class IMainThreadQueue;
}

/// One check of the device clock against internet time (the Daytime Protocol). The check runs
/// on a worker thread of its own; when the device clock is found a day or more ahead, the mark
/// "ChangeDeviceTime" = 1 is stored on the main thread, and the offline earnings are never
/// offered again. Without an answer the player keeps the benefit of the doubt.
///
/// A platform without TCP (a browser page) has no daytime socket; there the check asks a web
/// server's clock instead (the Date header of the address "time" of the build settings, by
/// default the server the game came from), on the main thread, with the same attempts and the
/// same verdict.
///
/// The object owns its worker: destroying it asks the worker to stop and waits for it, which
/// takes a fraction of a second whatever the servers do. A check on a web server that is
/// destroyed before the answer comes gives no verdict.
class InternetSyn {
public:
    /// The settings key of the mark.
    static constexpr std::string_view _CHANGE_DEVICE_TIME = "ChangeDeviceTime";
    /// Fetches per check, each trying the servers in order from the first.
    static constexpr int Attempts = 5;
    /// The port of the Daytime Protocol, used when a server entry names none.
    static constexpr int DaytimePort = 13;
    /// How far ahead of internet time the device clock may be, in hours.
    static constexpr double AllowedLeadHours = 24;

    /// A time server: "host" or "host:port" in the settings.
    struct Server {
        std::string host;
        int port = DaytimePort;
        bool operator==(const Server&) const = default;
    };

    /// The check against the servers of the build settings ("timeServers").
    InternetSyn();
    /// The check against the given servers (tests).
    explicit InternetSyn(std::vector<Server> servers,
                         platform::DaytimeLimits limits = platform::DaytimeLimits());
    /// The check against the clock of the web server at `url` (tests).
    explicit InternetSyn(std::string url);
    ~InternetSyn();
    InternetSyn(const InternetSyn&) = delete;
    InternetSyn& operator=(const InternetSyn&) = delete;

    /// Starts the check on a new worker thread and returns at once (main thread). Reads the
    /// device clock now, as the check's "now".
    void synTimeLegal();
    /// True while "ChangeDeviceTime" is 0 or less.
    static bool isHonestPlayer();
    /// The date and time (UTC) of the first server that takes the connection, or nothing:
    /// none connected, or its reply was cut off or does not read as a daytime reply.
    std::optional<platform::DateTime> GetInternetTime(std::stop_token stop = {});
    /// The outcome: an illegal clock hands the mark to the main thread. The worker ends after.
    void FinishTimeSyn(bool legal);
    /// Asks the worker to stop and waits for it (not from the worker itself).
    void StopThread();

    /// The worker has not ended yet.
    bool IsRunning() const;
    /// Waits until the worker has ended on its own (tests and benchmarks).
    void Wait();

    /// The worker thread of this check, or none.
    std::jthread receiveThread;

    /// "host" or "host:port" (port 1 to 65535); nothing for an entry that is neither.
    static std::optional<Server> ParseServer(std::string_view entry);
    /// The date and time of a daytime reply: the second space-separated field is the date
    /// (yy-mm-dd or yyyy-mm-dd), the third the time of day (hh:mm:ss), both UTC.
    static std::optional<platform::DateTime> ParseDaytimeReply(std::string_view reply);
    /// A device clock (seconds on the local scale) less than a day ahead of the server time.
    static bool IsLegal(std::int64_t deviceLocalSeconds, const platform::DateTime& serverUtc);

private:
    void Run(std::stop_token stop);
    /// One question to the web server; its answer asks again or gives the verdict.
    void AskWebServer();
    /// The server's time of a web server's answer, or nothing (logged).
    std::optional<platform::DateTime> ReadWebAnswer(const platform::HttpDateReply& reply);
    /// Hands a log line to the main thread, where the log is written.
    void Log(std::string line);

    std::vector<Server> servers_;
    platform::DaytimeLimits limits_;
    std::string url_;
    platform::IHttpDate* httpDate_ = nullptr;
    int webAttempts_ = 0;
    /// Read by the answers of the web server: false once this check is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    platform::IDaytimeSocket* socket_ = nullptr;
    platform::IMainThreadQueue* mainThread_ = nullptr;
    std::int64_t deviceLocalSeconds_ = 0;
    std::atomic<bool> finished_{true};
};
