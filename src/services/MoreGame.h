#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/NorvaneHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"

/// The maker's promotion server, asked once per start: the other games to promote, whether this
/// game is locked and its newest published version. A lock opens the dialog whose only button
/// quits; a newer version offers the store page. With no server address (or no answer) nothing
/// shows and nothing waits. The component sits on the dialog ("Canvas/MoreGameDialog"), which
/// the scene builder makes hidden; references are set by it.
class MoreGame : public NorvaneHelper {
public:
    static constexpr std::string_view normalLocked = "1";
    static constexpr std::string_view RequestPath = "/Lumexphp/getAdsInfo.php";
    /// The most promoted games a reply may list; the rest are dropped with a log line.
    static constexpr std::size_t MaxPromotions = 50;

    std::string APPSTORE_ID = "[YOUR_APPSTORE_ID]";
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::GameObject> noBtn;
    engine::Handle<engine::GameObject> okBtn;
    engine::Handle<engine::GameObject> infoVersion;
    engine::Handle<engine::GameObject> infoLocked;

    float intervalTime = 5;
    float curTime = 0;
    std::vector<std::string> spriteUrlArr, adsUrlArr, aidArr;
    std::string RequestUrl;
    std::string version;
    std::string internetVersion;
    std::string internetLocked;
    std::string APPSTORE_LINK;
    std::string PLAYSTORE_LINK;
    /// Set once the reply was read (tests, dump).
    bool replied = false;

    void Start() override;
    void Update(float dt) override;

    /// Reads the server's reply (or "error"); the state check runs one frame later.
    void OnReply(const std::string& text);
    /// Opens the lock or update dialog when the reply asks for it.
    void CheckGameState();
    void OnOkButtonClick();
    void OnNoButtonClick();

    bool IsLocked() const;
    /// internetVersion is newer than version, as dotted numbers.
    static bool IsNewer(std::string_view internet, std::string_view local);

private:
    void OpenDialog(bool locked);
    int checkInFrames_ = -1;
};
