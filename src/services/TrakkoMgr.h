#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The one gateway to the attribution service: initialises it and sends named events, each
/// with one parameter of the event's own name. Sending is fire-and-forget; without an
/// attribution service installed the events are only remembered.
class TrakkoMgr {
public:
    /// The attribution service's developer key (a setting of the build).
    static std::string Trakko_key();
    /// The app's own package identifier.
    static std::string AppID_Google();
    /// The app-store id of the other mobile platform (not used on the desktop).
    static std::string AppID_IOS();

    /// Sets the app id, initialises the service with the key, and makes the player state
    /// report its milestones and install time here. Called once by the launcher.
    static void Initialize();
    /// Sends `eventName` with the parameter map {eventName: eventValues}.
    static void TrackEvent(std::string_view eventName, std::string_view eventValues);

    /// The events sent since start (or the last Reset), oldest first, at most the last 256.
    static const std::vector<std::pair<std::string, std::string>>& SentEvents();
    /// Forgets the sent events (tests, a fresh start).
    static void Reset();
};
