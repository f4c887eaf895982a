#include "services/InternetSyn.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

#include "core/GameSettings.h"
#include "game/ManagerUserInfo.h"
#include "platform/services/IMainThreadQueue.h"
#include "platform/services/Services.h"
#include "services/HttpDate.h"

namespace {

using platform::DateTime;

std::string_view Trim(std::string_view text) {
    constexpr std::string_view Blank = " \t\r\n";
    const std::size_t first = text.find_first_not_of(Blank);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blank) - first + 1);
}

/// Digits only (no sign, no blanks), at most `maxDigits` of them.
bool ParseDigits(std::string_view text, std::size_t maxDigits, int& out) {
    // The length limit comes first and keeps the value small, so five digits at most give 99999
    // and cannot overflow an int.
    if (text.empty() || text.size() > maxDigits) {
        return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character that is not a digit, so the end check is what
    // rejects "1a".
    return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

/// "a<sep>b<sep>c" as three digit groups.
bool SplitThree(std::string_view text, char separator, std::string_view parts[3]) {
    // Cuts at the first two separators and demands that no third follows: "24-05-17" gives "24",
    // "05" and "17", while "24-05" and "24-05-17-1" fail. The parts are views into the text and
    // live no longer than it does.
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = text.find(separator);
        if (i < 2) {
            if (at == std::string_view::npos) {
                return false;
            }
            parts[i] = text.substr(0, at);
            text.remove_prefix(at + 1);
        } else {
            if (at != std::string_view::npos) {
                return false;
            }
            parts[i] = text;
        }
    }
    return true;
}

// The month must be 1 to 12, as it indexes the table. February has 29 days in 2024 and 2000 but 28
// in 2100.
int DaysInMonth(int year, int month) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

std::string Text(const DateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buffer;
}

const char* OutcomeText(platform::DaytimeReply::Outcome outcome) {
    using Outcome = platform::DaytimeReply::Outcome;
    switch (outcome) {
        case Outcome::TimedOut:
            return "did not end in time";
        case Outcome::TooLong:
            return "was too long";
        case Outcome::ReadError:
            return "broke off";
        default:
            return "failed";
    }
}

}  // namespace

InternetSyn::InternetSyn() {
    for (const std::string& entry : GameSettings::Get().timeServers) {
        if (std::optional<Server> server = ParseServer(entry)) {
            servers_.push_back(*server);
        } else {
            platform::Services::Log().Error("InternetSyn: the time server \"" + entry +
                                            "\" is not a host or host:port; it is skipped");
        }
    }
    const auto& addresses = GameSettings::Get().serverAddresses;
    if (auto it = addresses.find("time"); it != addresses.end()) {
        url_ = it->second;
    }
}

InternetSyn::InternetSyn(std::string url) : url_(std::move(url)) {}

InternetSyn::InternetSyn(std::vector<Server> servers, platform::DaytimeLimits limits)
    : servers_(std::move(servers)), limits_(limits) {}

InternetSyn::~InternetSyn() {
    *alive_ = false;
    StopThread();
}

bool InternetSyn::isHonestPlayer() {
    return ManagerUserInfo::GetIntDataByKey(_CHANGE_DEVICE_TIME) <= 0;
}

void InternetSyn::synTimeLegal() {
    using platform::Services;
    if (receiveThread.joinable() || !finished_) {
        return;
    }
    // The worker only ever touches what it is handed here: the clock and the services are read
    // on the main thread.
    const bool socket = Services::Has<platform::IDaytimeSocket>();
    if ((!socket && !Services::Has<platform::IHttpDate>()) ||
        !Services::Has<platform::IMainThreadQueue>() || !Services::Has<platform::IClock>()) {
        Services::Log().Debug("InternetSyn: no time check on this platform");
        return;
    }
    mainThread_ = &Services::Get<platform::IMainThreadQueue>();
    deviceLocalSeconds_ = Services::Get<platform::IClock>().LocalSeconds();
    finished_ = false;
    if (socket) {
        socket_ = &Services::Get<platform::IDaytimeSocket>();
#ifdef __EMSCRIPTEN__
        // The browser build has no second thread: a socket there (the headless game's) answers
        // at once, and the check runs here to its end.
        Run(std::stop_token());
#else
        receiveThread = std::jthread([this](std::stop_token stop) { Run(stop); });
#endif
    } else {
        httpDate_ = &Services::Get<platform::IHttpDate>();
        webAttempts_ = 0;
        AskWebServer();
    }
}

void InternetSyn::AskWebServer() {
    ++webAttempts_;
    httpDate_->Ask(url_, [this, alive = alive_](const platform::HttpDateReply& reply) {
        if (!*alive) {
            return;
        }
        std::optional<DateTime> serverTime = ReadWebAnswer(reply);
        if (!serverTime && webAttempts_ < Attempts) {
            AskWebServer();
            return;
        }
        FinishTimeSyn(!serverTime || IsLegal(deviceLocalSeconds_, *serverTime));
        finished_ = true;
    });
}

std::optional<DateTime> InternetSyn::ReadWebAnswer(const platform::HttpDateReply& reply) {
    const std::string server = url_.empty() ? std::string("the game's own server") : url_;
    if (!reply.answered) {
        Log("Time server connection failed! " + reply.error);
        return std::nullopt;
    }
    Log(" host = " + server);
    if (reply.date.empty()) {
        Log("InternetSyn: the reply of " + server + " has no Date");
        return std::nullopt;
    }
    std::optional<DateTime> time = HttpDate::ServerTime(reply.date, reply.age);
    if (!time) {
        Log("InternetSyn: the Date of " + server + " does not read");
        return std::nullopt;
    }
    Log(" InternetSyn " + Text(*time));
    return time;
}

// Repeats the fetch until one gives a time or the attempts run out, then passes on the verdict.
// Each way out sets finished_, on which IsRunning depends.
void InternetSyn::Run(std::stop_token stop) {
    std::optional<DateTime> serverTime;
    for (int attempt = 0; attempt < Attempts && !serverTime; ++attempt) {
        if (stop.stop_requested()) {
            finished_ = true;
            return;
        }
        serverTime = GetInternetTime(stop);
    }
    if (stop.stop_requested()) {
        // Cut short: no verdict either way.
        finished_ = true;
        return;
    }
    // With no time at all the left side is already true, so the empty optional is not read and the
    // clock counts as legal.
    FinishTimeSyn(!serverTime || IsLegal(deviceLocalSeconds_, *serverTime));
    finished_ = true;
}

std::optional<DateTime> InternetSyn::GetInternetTime(std::stop_token stop) {
    if (!socket_) {
        return std::nullopt;
    }
    for (const Server& server : servers_) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        platform::DaytimeReply reply = socket_->ReadAll(server.host, server.port, limits_, stop);
        // Only a server that did not connect leads to the next one. Once a server connects, a
        // broken or unreadable reply ends this fetch, and Run begins again at the first server.
        if (reply.outcome == platform::DaytimeReply::Outcome::NotConnected) {
            continue;
        }
        Log(" host = " + server.host);
        if (reply.outcome != platform::DaytimeReply::Outcome::Complete) {
            Log(std::string("InternetSyn: the reply of ") + server.host + " " +
                OutcomeText(reply.outcome));
            return std::nullopt;
        }
        std::optional<DateTime> time = ParseDaytimeReply(reply.bytes);
        if (!time) {
            Log("InternetSyn: the reply of " + server.host + " is no daytime reply");
            return std::nullopt;
        }
        Log(" InternetSyn " + Text(*time));
        return time;
    }
    Log("Time server connection failed! ");
    return std::nullopt;
}

void InternetSyn::FinishTimeSyn(bool legal) {
    // A legal result writes nothing, so a mark from an earlier check stays.
    if (!legal && mainThread_) {
        // The lambda captures nothing of this object, so it can still run after the object is
        // gone.
        mainThread_->Post([] {
            ManagerUserInfo::SetDataByKey(_CHANGE_DEVICE_TIME, 1);
            ManagerUserInfo::SaveData();
        });
    }
    // The worker ends when this returns; only another thread waits for it (StopThread).
}

void InternetSyn::StopThread() {
    // A thread cannot join itself, so a call from the worker returns without stopping it.
    if (!receiveThread.joinable() || receiveThread.get_id() == std::this_thread::get_id()) {
        return;
    }
    // The request reaches the worker through its stop token, which Run and GetInternetTime test
    // between steps and which is also handed to the socket read.
    receiveThread.request_stop();
    receiveThread.join();
    receiveThread = std::jthread();
}

bool InternetSyn::IsRunning() const {
    return !finished_;
}

void InternetSyn::Wait() {
    if (receiveThread.joinable() && receiveThread.get_id() != std::this_thread::get_id()) {
        receiveThread.join();
        receiveThread = std::jthread();
    }
}

void InternetSyn::Log(std::string line) {
    // The log belongs to the main thread; the line waits there for the next frame.
    if (mainThread_) {
        mainThread_->Post([line = std::move(line)] { platform::Services::Log().Debug(line); });
    }
}

std::optional<InternetSyn::Server> InternetSyn::ParseServer(std::string_view entry) {
    entry = Trim(entry);
    Server server;
    // The last colon separates the port, so "a:b:13" leaves the host "a:b", which the host check
    // below rejects.
    const std::size_t colon = entry.rfind(':');
    if (colon == std::string_view::npos) {
        server.host = std::string(entry);
    } else {
        int port = 0;
        // A colon demands a valid port: "host:" fails for lack of digits and "host:65536" for its
        // range.
        if (!ParseDigits(entry.substr(colon + 1), 5, port) || port < 1 || port > 65535) {
            return std::nullopt;
        }
        server.host = std::string(entry.substr(0, colon));
        server.port = port;
    }
    if (server.host.empty() || server.host.find_first_of(" \t:/") != std::string::npos) {
        return std::nullopt;
    }
    return server;
}

namespace {

/// The words of a text, split at runs of blanks.
std::vector<std::string_view> Words(std::string_view text, std::size_t most) {
    constexpr std::string_view Blank = " \t\r\n";
    std::vector<std::string_view> words;
    while (words.size() <= most) {
        const std::size_t first = text.find_first_not_of(Blank);
        if (first == std::string_view::npos) {
            break;
        }
        text.remove_prefix(first);
        const std::size_t end = std::min(text.find_first_of(Blank), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

constexpr std::array<std::string_view, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> Days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

/// The place of word among names, or -1.
template <std::size_t N>
int IndexOf(std::string_view word, const std::array<std::string_view, N>& names) {
    const auto at = std::find(names.begin(), names.end(), word);
    return at == names.end() ? -1 : int(at - names.begin());
}

/// Day of the week of a date, 0 for Sunday (1 January 1970 was a Thursday).
int Weekday(const DateTime& t) {
    const std::int64_t days =
        platform::IClock::ToSeconds(DateTime{t.year, t.month, t.day, 0, 0, 0}) / 86400;
    return int((days % 7 + 11) % 7);
}

bool ValidClock(const DateTime& t) {
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) &&
           t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

/// A zone word: UTC under one of its names (0), or a numeric offset "+hhmm" / "-hhmm" in
/// seconds east of UTC. A named local zone has no offset we could know.
std::optional<int> ZoneOffset(std::string_view word) {
    for (std::string_view utc : {"UTC", "GMT", "UT", "Z"}) {
        if (word == utc) {
            return 0;
        }
    }
    int hhmm = 0;
    if (word.size() == 5 && (word[0] == '+' || word[0] == '-') &&
        ParseDigits(word.substr(1), 4, hhmm) && hhmm % 100 < 60 && hhmm / 100 < 24) {
        const int seconds = (hhmm / 100) * 3600 + (hhmm % 100) * 60;
        return word[0] == '+' ? seconds : -seconds;
    }
    return std::nullopt;
}

/// The C library's ctime form that inetd's built-in daytime service sends,
/// "Sat Jan  2 14:18:37 2027", with or without a zone word before or after the year
/// ("Sat Jan  2 14:18:37 UTC 2027"). Without a zone the server's clock is taken as UTC.
std::optional<DateTime> ParseCtimeReply(std::string_view reply) {
    const std::vector<std::string_view> words = Words(reply, 6);
    if (words.size() != 5 && words.size() != 6) {
        return std::nullopt;
    }
    const int weekday = IndexOf(words[0], Days);
    const int month = IndexOf(words[1], Months);
    std::string_view clock[3];
    DateTime t;
    if (weekday < 0 || month < 0 || !ParseDigits(words[2], 2, t.day) ||
        !SplitThree(words[3], ':', clock) || !ParseDigits(clock[0], 2, t.hour) ||
        !ParseDigits(clock[1], 2, t.minute) || !ParseDigits(clock[2], 2, t.second)) {
        return std::nullopt;
    }
    t.month = month + 1;
    std::string_view year = words[4];
    std::optional<int> offset = 0;
    if (words.size() == 6) {
        const bool zoneFirst = ZoneOffset(words[4]).has_value();
        offset = ZoneOffset(zoneFirst ? words[4] : words[5]);
        year = zoneFirst ? words[5] : words[4];
    }
    if (!offset || year.size() != 4 || !ParseDigits(year, 4, t.year) || !ValidClock(t) ||
        Weekday(t) != weekday) {
        return std::nullopt;
    }
    if (*offset != 0) {
        t = platform::IClock::FromSeconds(platform::IClock::ToSeconds(t) - *offset);
    }
    return t;
}

/// NIST's form: "60447 24-05-17 12:34:56 50 0 0 123.4 UTC(NIST) *".
std::optional<DateTime> ParseNistReply(std::string_view reply) {
    // The fields are split at every single space, so the date is always the second piece and
    // the time of day the third ("60512 24-05-17 12:34:56 50 0 0 123.4 UTC(NIST) *").
    std::string_view pieces[3];
    std::size_t count = 0;
    std::string_view rest = reply;
    while (count < 3) {
        const std::size_t space = rest.find(' ');
        pieces[count++] = rest.substr(0, space);
        if (space == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(space + 1);
    }
    if (count < 3) {
        return std::nullopt;
    }
    std::string_view date[3], clock[3];
    if (!SplitThree(Trim(pieces[1]), '-', date) || !SplitThree(Trim(pieces[2]), ':', clock)) {
        return std::nullopt;
    }
    DateTime t;
    // A two-digit year is this century's.
    if (date[0].size() == 2 && ParseDigits(date[0], 2, t.year)) {
        t.year += 2000;
    } else if (date[0].size() != 4 || !ParseDigits(date[0], 4, t.year)) {
        return std::nullopt;
    }
    if (!ParseDigits(date[1], 2, t.month) || !ParseDigits(date[2], 2, t.day) ||
        !ParseDigits(clock[0], 2, t.hour) || !ParseDigits(clock[1], 2, t.minute) ||
        !ParseDigits(clock[2], 2, t.second)) {
        return std::nullopt;
    }
    if (!ValidClock(t)) {
        return std::nullopt;
    }
    return t;
}

}  // namespace

std::optional<DateTime> InternetSyn::ParseDaytimeReply(std::string_view reply) {
    // The protocol fixes no syntax: NIST's servers send their own line, a Unix inetd the C
    // library's ctime text. A reply that reads as neither gives no time, so no verdict.
    if (std::optional<DateTime> nist = ParseNistReply(reply)) {
        return nist;
    }
    return ParseCtimeReply(reply);
}

bool InternetSyn::IsLegal(std::int64_t deviceLocalSeconds, const DateTime& serverUtc) {
    // The server speaks UTC and the device clock is local, so the device's offset from UTC is
    // part of the difference; a device behind the server is always fine.
    const double aheadHours =
        double(deviceLocalSeconds - platform::IClock::ToSeconds(serverUtc)) / 3600.0;
    // With the server at 12:00 UTC, a correct device at UTC+8 shows 20:00 and is 8 hours ahead,
    // which is legal. Set forward by 16 hours it is exactly 24 ahead and no longer legal, while a
    // device at UTC-5 reaches that limit only at 29 hours.
    return aheadHours < AllowedLeadHours;
}
