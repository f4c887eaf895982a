#pragma once

#include <functional>
#include <string>

namespace platform {

/// The page the game runs in: its life (hidden, shown, left), its language and the new tabs it
/// opens.
namespace browser_page {

/// Calls `changed(true)` when the page is hidden or left (visibilitychange, pagehide) and
/// `changed(false)` when it is shown again, each change once. From the browser's event loop.
void WatchVisibility(std::function<void(bool hidden)> changed);
/// The language the page asks for: the "lang" query parameter, else the browser's (e.g. "de").
std::string Language();
/// Opens an address in a new tab without handing it this page; false when the browser refused.
bool OpenInNewTab(const std::string& url);
/// The address of the folder the page was loaded from ("https://host/game/").
std::string OwnAddress();
/// Milliseconds on the page's steady clock.
double NowMs();
/// Tells the page's script that a frame has been drawn (the first one ends the loading screen).
void FrameDrawn(double cppMs);

}  // namespace browser_page
}  // namespace platform
