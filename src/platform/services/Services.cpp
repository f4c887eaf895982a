/*
 * Keeps a list of reset functions, which Services::Set feeds through RegisterReset and Reset walks
 * backwards. The rest serves Services::Get when a slot is empty: it throws with the service's
 * name, or builds a log that writes to standard error.
 */
#include "platform/services/Services.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

class StderrLog final : public ILog {
public:
    void Debug(std::string_view line) override { std::cerr << line << '\n'; }
    void Error(std::string_view line) override { std::cerr << "error: " << line << '\n'; }
};

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void Services::RegisterReset(void (*reset)()) {
    auto& resets = Resets();
    // A repeated registration keeps its first place: installing A, B, then A again leaves A, B.
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) {
        resets.push_back(reset);
    }
}

void Services::Reset() {
    // Tear down in the reverse order of installation: later services may use earlier ones.
    auto& resets = Resets();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) {
        (*it)();
    }
}

void Services::Missing(std::string_view name) {
    throw std::logic_error("platform service not installed: " + std::string(name));
}

std::unique_ptr<ILog> Services::DefaultLog() {
    return std::make_unique<StderrLog>();
}

}  // namespace platform
