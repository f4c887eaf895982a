#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/ILog.h"

namespace platform {

/// The one place where the game finds its platform services. The app (or a test) installs one
/// backend per service interface before the game starts; the locator owns what it is given.
///
/// A service interface names itself for error messages:
///     class IClock { public: static constexpr std::string_view ServiceName = "clock"; ... };
/// Asking for a service that was never installed is a programming error and throws, naming the
/// service, except for the log, which falls back to standard error.
class Services {
public:
    template <typename Interface>
    static Interface& Get() {
        auto& slot = Slot<Interface>();
        if (!slot) {
            if constexpr (std::is_same_v<Interface, ILog>) {
                slot = DefaultLog();
            } else {
                Missing(Interface::ServiceName);
            }
        }
        return *slot;
    }

    template <typename Interface>
    static bool Has() {
        return Slot<Interface>() != nullptr;
    }

    /// Installs a backend, replacing (and destroying) the one installed before. Returns it so a
    /// test can keep a handle on the fake it installed.
    template <typename Interface, typename Backend>
    static Backend& Set(std::unique_ptr<Backend> backend) {
        Backend& installed = *backend;
        Slot<Interface>() = std::move(backend);
        RegisterReset(&ResetSlot<Interface>);
        return installed;
    }

    /// Shorthand for the services nearly every part of the game uses.
    static ILog& Log() { return Get<ILog>(); }

    /// Drops every installed service (tests and a fresh start).
    static void Reset();

private:
    template <typename Interface>
    static std::unique_ptr<Interface>& Slot() {
        static std::unique_ptr<Interface> slot;
        return slot;
    }
    template <typename Interface>
    static void ResetSlot() {
        Slot<Interface>().reset();
    }
    static void RegisterReset(void (*reset)());
    [[noreturn]] static void Missing(std::string_view name);
    static std::unique_ptr<ILog> DefaultLog();
};

}  // namespace platform
