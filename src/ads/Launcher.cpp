#include "ads/Launcher.h"

#include "platform/engine/Scene.h"
#include "platform/services/IPurchases.h"
#include "platform/services/Services.h"
#include "services/TrakkoMgr.h"

void Launcher::Start() {
    using platform::Services;
    if (Services::Has<platform::IPurchases>()) {
        Services::Get<platform::IPurchases>().Initialize();
    }
    // The game services need no start of their own: the main loop signs the player in (and
    // the leaderboard follows the sign-in).
    TrakkoMgr::Initialize();
    scene().LoadScene(nextScene);
}
