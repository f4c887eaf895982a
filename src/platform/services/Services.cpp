#include "platform/services/Services.h"

#include <iostream>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

class StderrLog final : public ILog {
public:
    void Debug(std::string_view line) override { std::cerr << line << '\n'; }
    void Error(std::string_view line) override { std::cerr << "error: " << line << '\n'; }
};

struct Installed {
    std::unique_ptr<ISettingsStore> settings;
    std::unique_ptr<IAssets> assets;
    std::unique_ptr<IRandom> random;
    std::unique_ptr<ILog> log;
};

Installed& TheServices() {
    static Installed installed;
    return installed;
}

template <typename T>
T& Require(const std::unique_ptr<T>& service, const char* name) {
    if (!service) {
        throw std::logic_error(std::string("platform service not installed: ") + name);
    }
    return *service;
}

}  // namespace

ISettingsStore& Services::Settings() { return Require(TheServices().settings, "settings store"); }
IAssets& Services::Assets() { return Require(TheServices().assets, "assets"); }
IRandom& Services::Random() { return Require(TheServices().random, "random"); }

ILog& Services::Log() {
    auto& log = TheServices().log;
    if (!log) {
        log = std::make_unique<StderrLog>();
    }
    return *log;
}

void Services::SetSettings(std::unique_ptr<ISettingsStore> store) {
    TheServices().settings = std::move(store);
}
void Services::SetAssets(std::unique_ptr<IAssets> assets) {
    TheServices().assets = std::move(assets);
}
void Services::SetRandom(std::unique_ptr<IRandom> random) {
    TheServices().random = std::move(random);
}
void Services::SetLog(std::unique_ptr<ILog> log) { TheServices().log = std::move(log); }

void Services::Reset() { TheServices() = Installed{}; }

}  // namespace platform
