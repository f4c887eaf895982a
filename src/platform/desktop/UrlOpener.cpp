/*
 * Checks an address, trims it if it is a mail address, and hands it to xdg-open as a single
 * argument of a new process. Open runs IsAllowed first, then CleanMailto, then the stored spawn_
 * function, which is SpawnAndReap unless the constructor was given another. A refused address or a
 * failed start is logged and returns false; true means only that the program started.
 */
#include "platform/desktop/UrlOpener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <thread>

#include "platform/services/Services.h"

extern char** environ;

namespace platform {

bool UrlOpener::SpawnAndReap(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        // The pointers borrow the strings in argv, which must stay alive and unchanged until
        // posix_spawnp returns.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    // posix_spawnp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return false;
    }
    // xdg-open hands the address to the browser and exits a moment later; a waiter of its own
    // reaps it then, so no zombie is left and the game never waits for it.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child ends, so only EINTR tries again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

namespace {

// Only text is lowered, so prefix must already be lower case to match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(b)) == a;
           });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

}  // namespace

std::string UrlOpener::CleanMailto(std::string_view url) {
    const std::size_t query = url.find('?');
    if (!StartsWithNoCase(url, "mailto:") || query == std::string_view::npos) {
        return std::string(url);
    }
    // A mail address may carry more than a subject and a body (cc, bcc, attach, ...): only
    // those two go to the mail program.
    std::string out(url.substr(0, query));
    // The first kept field takes '?' and later ones '&': "?cc=x&subject=Hi&body=Yo" becomes
    // "?subject=Hi&body=Yo". With no field kept, no '?' is left either.
    char separator = '?';
    std::string_view rest = url.substr(query + 1);
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view field = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        const std::string_view name = field.substr(0, field.find('='));
        if (EqualsNoCase(name, "subject") || EqualsNoCase(name, "body")) {
            out += separator;
            out.append(field);
            separator = '&';
        } else if (!field.empty()) {
            Services::Log().Error("url opener: left out the mail field \"" +
                                  std::string(name.substr(0, 40)) + "\"");
        }
    }
    return out;
}

UrlOpener::UrlOpener() : spawn_(SpawnAndReap) {}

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
    if (!spawn_({"xdg-open", CleanMailto(url)})) {
        Services::Log().Error("url opener: could not start xdg-open");
        return false;
    }
    return true;
}

}  // namespace platform
