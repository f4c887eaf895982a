#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/IUrlOpener.h"

namespace platform {

/// Opens addresses with xdg-open, started directly (no shell), so that nothing in an address is
/// ever read as a command.
class UrlOpener : public IUrlOpener {
public:
    /// Starts a program with its arguments (argv[0] first); returns whether it started.
    using Spawn = std::function<bool(const std::vector<std::string>& argv)>;

    UrlOpener();  ///< spawns through posix_spawnp and reaps the program when it ends
    explicit UrlOpener(Spawn spawn) : spawn_(std::move(spawn)) {}

    bool Open(std::string_view url) override;

    /// Whether an address has a scheme we open (http, https, mailto) and no control characters.
    static bool IsAllowed(std::string_view url);
    /// A mailto address with only its subject and body fields; any other address unchanged.
    static std::string CleanMailto(std::string_view url);
    /// Starts a program without a shell and reaps it in the background once it ends.
    static bool SpawnAndReap(const std::vector<std::string>& argv);

private:
    Spawn spawn_;
};

}  // namespace platform
