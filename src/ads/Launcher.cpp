#include "ads/Launcher.h"

#include "platform/engine/Scene.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/IPurchases.h"
#include "platform/services/Services.h"

void Launcher::Start() {
    using platform::Services;
    if (Services::Has<platform::IPurchases>()) {
        Services::Get<platform::IPurchases>().Initialize();
    }
    // The game services need no start of their own: the main loop signs the player in (and
    // the leaderboard follows the sign-in).
    if (Services::Has<platform::IAttribution>()) {
        Services::Get<platform::IAttribution>().Initialize();
    }
    // The attribution manager (TrakkoMgr::Initialize) joins here once the game's attribution
    // events are built on top of the service.
    scene().LoadScene(nextScene);
}
