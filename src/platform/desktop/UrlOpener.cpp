#include "platform/desktop/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "platform/services/Services.h"

extern char** environ;

namespace platform {

namespace {

bool SpawnProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return false;
    }
    // xdg-open hands the address to the browser and exits; reap it so no zombie is left.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(b)) == a;
           });
}

}  // namespace

UrlOpener::UrlOpener() : spawn_(SpawnProcess) {}

bool UrlOpener::IsAllowed(std::string_view url) {
    const bool scheme = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") ||
                        StartsWithNoCase(url, "mailto:");
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    return scheme && clean && url.size() > 7;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Services::Log().Error("url opener: refused \"" + std::string(url.substr(0, 200)) + "\"");
        return false;
    }
    if (!spawn_({"xdg-open", std::string(url)})) {
        Services::Log().Error("url opener: could not start xdg-open");
        return false;
    }
    return true;
}

}  // namespace platform
