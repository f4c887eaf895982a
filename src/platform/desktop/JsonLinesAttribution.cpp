/*
 * Appends attribution calls to a local file, one JSON object per line, each stamped with the
 * clock's local time. Both public calls build their record and pass it to Append, which stops for
 * good after the first failure.
 */
#include "platform/desktop/JsonLinesAttribution.h"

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
    std::FILE* file = std::fopen(path_.c_str(), "a");
    bool ok = file != nullptr;
    if (file) {
        ok = std::fputs((line + '\n').c_str(), file) >= 0;
        // fclose stands first in the expression so that the file is closed even after a failed
        // fputs. Buffered data may fail to be written only at this point.
        ok = std::fclose(file) == 0 && ok;
    }
    if (!ok) {
        // Latched so that an unwritable path is reported once rather than at each event.
        failed_ = true;
        Services::Log().Error("attribution: cannot append to " + path_ +
                              "; events of this run are not recorded");
    }
}

}  // namespace platform
