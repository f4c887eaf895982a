#include "platform/desktop/JsonLinesAttribution.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/services/Services.h"

namespace platform {

namespace {

std::string LocalTimeText(const IClock& clock) {
    const DateTime t = clock.LocalNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

}  // namespace

JsonLinesAttribution::JsonLinesAttribution(std::string path, const IClock& clock)
    : path_(std::move(path)), clock_(clock) {}

void JsonLinesAttribution::Initialize(std::string_view appId, std::string_view developerKey) {
    // The key is the service's secret: it is checked for presence, never written out.
    nlohmann::json line = {{"name", "initialize"},
                           {"appId", std::string(appId)},
                           {"hasKey", !developerKey.empty()},
                           {"time", LocalTimeText(clock_)}};
    // An indent of -1 keeps the record on one line, and the replace handler swaps invalid UTF-8
    // for a replacement character where the default would throw.
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAttribution::TrackEvent(std::string_view name, std::string_view value) {
    nlohmann::json line = {{"name", std::string(name)},
                           {"value", std::string(value)},
                           {"time", LocalTimeText(clock_)}};
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAttribution::Append(const std::string& line) {
    if (failed_) {
        return;
    }
    // The events are the player's own: the file is private whatever the umask, and one that an
    // older game made readable by others is made private again.
    const int fd =
        ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool ok = fd >= 0;
    if (ok) {
        struct stat info {};
        ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
             ((info.st_mode & 07777) == 0600 || ::fchmod(fd, 0600) == 0);
        const std::string text = line + '\n';
        ok = ok && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        ok = ::close(fd) == 0 && ok;
    }
    if (!ok) {
        failed_ = true;
        Services::Log().Error("attribution: cannot append to " + path_ +
                              "; events of this run are not recorded");
    }
}

}  // namespace platform
