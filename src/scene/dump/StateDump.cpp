/*
 * Assembles the whole state dump. DumpMainScene starts from the player's balances, then passes the
 * scene, the growing result and a shared list of open window names through the helpers here and in
 * the neighbouring dump sources. A helper either returns a value to be stored under a key or adds
 * its own keys and window names. Those here that look for a view or manager add nothing, or return
 * an empty array, when it is not found, so absent keys are normal.
 */
#include "scene/dump/StateDump.h"

#include <utility>
#include <vector>

#include "ads/UIQuilloManager.h"
#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Box.h"
#include "board/Build.h"
#include "board/Role.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/services/IAudio.h"
#include "platform/services/Services.h"
#include "scene/dump/AdsDump.h"
#include "scene/dump/DialDump.h"
#include "scene/dump/GuideDump.h"
#include "scene/dump/LevelUpDump.h"
#include "scene/dump/QuestsDump.h"
#include "scene/dump/RewardsDump.h"
#include "services/CtarvoCPE.h"
#include "services/MoreGame.h"
#include "services/MoreLayerView.h"
#include "services/SoundManager.h"
#include "services/TrakkoMgr.h"
#include "ui/CanvasManager.h"
#include "ui/NoticeLine.h"
#include "ui/OfflineWindowView.h"
#include "ui/RankView.h"
#include "ui/UserInfoView.h"

namespace {

// Keeps the raw number and units beside the formatted text, so a reader can compare amounts
// without parsing the text.
nlohmann::json Amount(BigNumber value) {
    return {{"number", value.number}, {"units", value.units}, {"text", value.ToString()}};
}

std::string LabelText(const engine::Handle<engine::Label>& label) {
    return label ? label->text() : std::string();
}

// ---- The player's state ---------------------------------------------------------------------

nlohmann::json Balances() {
    // These values come from static fields, so they are reported even when the scene has no HUD or
    // board. The object returned here is the root that DumpMainScene adds its other keys to.
    nlohmann::json out;
    out["coins"] = Amount(DataManager::coins);
    out["diamonds"] = Amount(DataManager::diamond);
    out["pathCoins"] = Amount(DataManager::pathCoins);
    out["incomeSec"] = Amount(DataManager::incomeSec);
    out["incomeAll"] = Amount(DataManager::incomeAll);
    out["level"] = DataManager::lv;
    out["exp"] = DataManager::exp;
    out["allExp"] = DataManager::allExp;
    out["getMaxBuildLv"] = DataManager::getMaxBuildLv;
    out["roleNum"] = DataManager::roleNum;
    out["roleMaxNum"] = DataManager::roleMaxNum;
    out["isFree"] = DataManager::isFree != 0;
    out["freeTime"] = DataManager::freeTime;
    out["boosts"] = {{"buffIncomeTime", DataManager::buffIncomeTime},
                     {"buffSpeedTime", DataManager::buffSpeedTime},
                     {"buffIncome", DataManager::buffIncome},
                     {"buffSpeed", DataManager::buffSpeed},
                     {"isIncomeUp", PlaneGameManager::isIncomeUp},
                     {"isSpeedUp", PlaneGameManager::isSpeedUp}};
    out["boxQueue"] = DataManager::boxLevel;
    return out;
}

nlohmann::json AttributionEvents() {
    // An array of name and value pairs rather than an object keyed by name, so it can hold the
    // same event name more than once.
    nlohmann::json events = nlohmann::json::array();
    for (const auto& [name, value] : TrakkoMgr::SentEvents()) {
        events.push_back({{"name", name}, {"value", value}});
    }
    return events;
}

nlohmann::json Sound() {
    using platform::Services;
    // The audio service is optional: Has is asked before Get, and the music is empty when no
    // service is there. The effects come from SoundManager and do not depend on this check.
    const std::string music = Services::Has<platform::IAudio>()
                                  ? Services::Get<platform::IAudio>().CurrentMusic()
                                  : std::string();
    return {{"music", music}, {"effects", SoundManager::PlayedEffects()}};
}

// ---- The HUD and its windows ----------------------------------------------------------------

nlohmann::json WindowFlags(const CanvasManager& hud) {
    return {{"isUILayer", hud.isUILayer},
            {"isOtherLayerOpen", hud.isOtherLayerOpen},
            {"isOnShop", hud.isOnShop},
            {"isAdLoading", hud.isAdLoading},
            {"isShowOfflinewView", hud.isShowOfflinewView}};
}

/// The HUD's own windows that are open, in the HUD's order.
void HudWindows(const CanvasManager& hud, engine::Scene& scene, nlohmann::json& windows) {
    // Each row pairs the name printed in the dump with the HUD's handle. The table's order is the
    // order of output, and a new row is enough to have another HUD window listed.
    const std::pair<const char*, const CanvasManager::ObjectRef*> windowRefs[] = {
        {"store", &hud.store},
        {"diamondStore", &hud.diamondStore},
        {"OfflineWindow", &hud.OfflineWindow},
        {"buildingUnlock", &hud.buildingUnlock},
        {"buildingFreeUp", &hud.buildingFreeUp},
        {"lvUpView", &hud.lvUpView},
        {"questsView", &hud.questsView},
        {"congratulationView", &hud.congratulationView},
        {"rateView", &hud.rateView},
        {"Loading", &hud.Loading},
        {"banner", &hud.banner},
        {"Warning", &hud.Warning},
    };
    for (const auto& [name, ref] : windowRefs) {
        if (engine::GameObject* window = ref->Get(); window && window->activeInHierarchy()) {
            windows.push_back(name);
        }
    }
    if (engine::GameObject* more = scene.Find("Canvas/MoreGameDialog");
        more && more->activeInHierarchy()) {
        windows.push_back("moreGameDialog");
    }
    // This one counts as open as soon as the object is found; unlike the dialog above, its active
    // state is not tested.
    if (scene.Find("Canvas/QuitView")) {
        windows.push_back("quitView");
    }
}

/// The HUD's labels as the player reads them, and the warning line and the save notice while
/// they show.
nlohmann::json HudLabels(const CanvasManager& hud) {
    // The strings are the keys in "labels" and can differ from the member names: "rank" holds
    // rankingText and "quickBuyPrice" holds showBuildPriceText.
    const std::pair<const char*, const engine::Handle<engine::Label>*> labelRefs[] = {
        {"coins", &hud.coinText},
        {"diamonds", &hud.diamondText},
        {"pathCoins", &hud.pathCoinText},
        {"incomeSec", &hud.incomeSecText},
        {"level", &hud.playerLvText},
        {"name", &hud.playerNameText},
        {"rank", &hud.rankingText},
        {"buff", &hud.playerBuffText},
        {"buffIncome", &hud.buffIncomeText},
        {"buffSpeed", &hud.buffSpeedText},
        {"quickBuyPrice", &hud.showBuildPriceText},
        {"pathContent", &hud.pathContent},
    };
    nlohmann::json labels = nlohmann::json::object();
    for (const auto& [name, label] : labelRefs) {
        // Each key of the table is present in every result, with empty text for an unset label.
        // The two notices below are different: their keys appear only while they are active.
        labels[name] = LabelText(*label);
    }
    if (hud.Warning && hud.Warning->activeInHierarchy()) {
        if (auto* text = hud.Warning->GetComponentInChildren<engine::Label>()) {
            labels["warning"] = text->text();
        }
    }
    if (const engine::GameObject* notice = hud.gameObject().FindChild("SaveNotice/Panel");
        notice && notice->activeInHierarchy()) {
        if (auto* text = notice->GetComponentInChildren<engine::Label>()) {
            labels["saveNotice"] = text->text();
        }
    }
    return labels;
}

/// The notice on screen: its text, whether its Undo is offered and the seconds it has left.
void DumpNotice(const CanvasManager& hud, nlohmann::json& out) {
    engine::GameObject* line = hud.Warning.Get();
    // NoticeLine is looked for on the Warning object itself, so a warning without it can still
    // appear in the labels and the open windows but gives no "notice" section.
    auto* notice = line && line->activeInHierarchy() ? line->GetComponent<NoticeLine>() : nullptr;
    if (!notice) {
        return;
    }
    out["notice"] = {{"text", LabelText(notice->text)},
                     {"undo", notice->CanUndo()},
                     {"secondsLeft", notice->secondsLeft()}};
}

void DumpOfflineWindow(const CanvasManager& hud, nlohmann::json& out) {
    auto* offline =
        hud.OfflineWindow ? hud.OfflineWindow->GetComponent<OfflineWindowView>() : nullptr;
    if (!offline) {
        return;
    }
    // The OfflineWindow handle is known to be set here, because the view was read through it. The
    // section is written for a closed window too, with "open" set to false.
    out["offline"] = {{"open", hud.OfflineWindow->activeInHierarchy()},
                      {"offLineTimeSec", DataManager::offLineTimeSec},
                      {"income", Amount(offline->income)},
                      {"incomeText", LabelText(offline->incomeText)},
                      {"isGetOffline", offline->isGetOffline}};
}

// ---- Windows of their own -------------------------------------------------------------------

void DumpMoreLayer(engine::Scene& scene, nlohmann::json& out, nlohmann::json& windows) {
    auto* layer = scene.FindObjectOfType<MoreLayerView>();
    if (!layer) {
        return;
    }
    windows.push_back("moreLayer");
    nlohmann::json unlocked = nlohmann::json::array();
    // Position in the array is the tab number, so "tab" can be used as an index into "unlocked"
    // while it lies between 0 and TabCount - 1.
    for (int i = 0; i < MoreLayerView::TabCount; ++i) {
        unlocked.push_back(layer->IsUnlocked(i));
    }
    out["moreLayer"] = {{"tab", layer->currentTab}, {"unlocked", std::move(unlocked)}};
}

void DumpTasks(engine::Scene& scene, nlohmann::json& out, nlohmann::json& windows) {
    auto* cpe = scene.FindObjectOfType<CtarvoCPE>();
    if (!cpe) {
        return;
    }
    for (const char* name : {"Canvas/CpeAdsPanel", "Canvas/CpeRewardPanel"}) {
        if (engine::GameObject* panel = scene.Find(name); panel && panel->activeInHierarchy()) {
            // Drops the 7 characters of "Canvas/", so "Canvas/CpeAdsPanel" is listed as
            // "CpeAdsPanel". Another path in this loop needs a prefix of the same length.
            windows.push_back(std::string(name).substr(7));
        }
    }
    out["tasks"] = {{"requests", cpe->requests},
                    {"count", cpe->rootAdsData.GetAdsCount()},
                    {"open", cpe->AdsList},
                    {"toClaim", cpe->ReceivedRewardList},
                    {"buttonShown", cpe->AdButton && cpe->AdButton->activeInHierarchy()},
                    {"currentAid", cpe->curAid}};
}

void DumpPromotion(engine::Scene& scene, nlohmann::json& out) {
    if (auto* more = scene.FindObjectOfType<MoreGame>()) {
        out["promotion"] = {{"replied", more->replied},
                            {"locked", more->internetLocked},
                            {"version", more->internetVersion},
                            {"games", more->adsUrlArr.size()}};
    }
}

void DumpRank(engine::Scene& scene, nlohmann::json& out, nlohmann::json& windows) {
    auto* rank = scene.FindObjectOfType<RankView>();
    if (!rank) {
        return;
    }
    windows.push_back("RankView");
    nlohmann::json rows = nlohmann::json::array();
    // Rows that are unset or lack a RankItemView are skipped, so use the rank text rather than the
    // array position to identify a row.
    for (const auto& row : rank->rankItemList) {
        if (auto* item = row ? row->GetComponent<RankItemView>() : nullptr) {
            rows.push_back({{"rank", LabelText(item->rankText)},
                            {"name", LabelText(item->nameText)},
                            {"amount", LabelText(item->assertText)}});
        }
    }
    out["rankView"] = {{"rankText", LabelText(rank->rankText)}, {"rows", std::move(rows)}};
}

void DumpProfile(engine::Scene& scene, nlohmann::json& out, nlohmann::json& windows) {
    auto* profile = scene.FindObjectOfType<UserInfoView>();
    if (!profile) {
        return;
    }
    windows.push_back("UserInfoView");
    // The page on show, by the name of its tab.
    const char* page = "";
    const std::pair<const char*, engine::GameObject*> pages[] = {
        {"data", profile->UserInfoLayer.Get()},
        {"badges", profile->AchievementLayer.Get()},
        {"settings", profile->SettingLayer.Get()}};
    // There is no early exit: if several layers are active, the last one in the table wins, so
    // "settings" beats "data". With none active the page stays empty.
    for (const auto& [name, layer] : pages) {
        if (layer && layer->activeSelf()) {
            page = name;
        }
    }
    // Level, name, income and rank are the profile's own labels, while the two sound switches come
    // from stored keys and are on only at exactly 1.
    out["profile"] = {{"page", page},
                      {"level", LabelText(profile->playerLvText)},
                      {"name", LabelText(profile->playerNameText)},
                      {"incomeSec", LabelText(profile->incomeSecText)},
                      {"rank", LabelText(profile->rankingText)},
                      {"soundEffect", ManagerUserInfo::GetIntDataByKey("SoundEffect") == 1},
                      {"soundMusic", ManagerUserInfo::GetIntDataByKey("SoundMusic") == 1}};
}

void DumpOfferwall(nlohmann::json& out, nlohmann::json& windows) {
    // Reached through its static Instance, not a scene search, which is why this helper takes no
    // scene.
    UIQuilloManager* offerwall = UIQuilloManager::Instance.Get();
    if (!offerwall) {
        return;
    }
    engine::GameObject* panel = offerwall->RewardPanel.Get();
    const bool shown = panel && panel->activeInHierarchy();
    if (shown) {
        windows.push_back("QuilloReward");
    }
    out["offerwall"] = {{"panel", shown},
                        {"currency", offerwall->CurrencyName},
                        {"amount", offerwall->CurrencyAmount}};
}

// ---- The board ------------------------------------------------------------------------------

nlohmann::json Blocks(engine::Scene& scene) {
    nlohmann::json blocks = nlohmann::json::array();
    auto* board = scene.FindObjectOfType<BlocksManager>();
    if (!board) {
        return blocks;
    }
    // A missing block leaves no row, so "index", not the array position, identifies a block: with
    // only block 1 missing, the second row has index 2.
    for (int i = 0; i < int(board->Blocks.size()); ++i) {
        Block* block = board->BlockAt(i);
        if (!block) {
            continue;
        }
        engine::Vector3 p = block->transform().position();
        // A gift box standing on the block: its kind and whether it is opening.
        nlohmann::json box = nullptr;
        for (const auto& child : block->gameObject().children()) {
            // A box already queued for destruction can still be among the children and is ignored.
            // Without a box the field stays null; if several remain, the last one is reported.
            if (auto* gift = child->GetComponent<Box>(); gift && !child->IsDestroyQueued()) {
                box = {{"type", gift->type}, {"opening", gift->isOpening()}};
            }
        }
        blocks.push_back({{"index", i},
                          {"box", box},
                          {"position", {p.x, p.y, p.z}},
                          {"BlockId", block->info.BlockId},
                          {"BuildId", block->info.BuildId},
                          {"BuildLv", block->info.BuildLv},
                          {"BuildState", block->info.BuildState}});
    }
    return blocks;
}

/// Runners with the block of the unit that sent them.
nlohmann::json Runners(engine::Scene& scene) {
    nlohmann::json runners = nlohmann::json::array();
    // The runner is reached from its unit and not searched for directly, because a row also needs
    // the unit's BlockId and isReturn. Units with no runner give no row.
    std::vector<Build*> units;
    scene.FindObjectsOfType(units);
    for (Build* unit : units) {
        Role* role = unit->role ? unit->role->GetComponent<Role>() : nullptr;
        if (!role) {
            continue;
        }
        runners.push_back({{"level", role->level},
                           {"block", unit->info.BlockId},
                           {"laps", role->laps()},
                           {"coinsPaid", Amount(role->coinsPaid())},
                           {"returning", unit->isReturn}});
    }
    return runners;
}

}  // namespace

// Sections are written one after another into the same object, so a key used twice would keep the
// later value. New keys must differ from those of Balances, which sit at the top level too.
nlohmann::json DumpMainScene(engine::Scene& scene) {
    nlohmann::json out = Balances();
    out["attributionEvents"] = AttributionEvents();
    out["sound"] = Sound();

    // Open windows in a fixed order: the HUD's, then the windows of their own.
    nlohmann::json windows = nlohmann::json::array();
    // Starts as an empty object so that "labels" is not printed as null when there is no HUD.
    nlohmann::json labels = nlohmann::json::object();
    if (auto* hud = scene.FindObjectOfType<CanvasManager>()) {
        out["windowFlags"] = WindowFlags(*hud);
        HudWindows(*hud, scene, windows);
        labels = HudLabels(*hud);
        DumpOfflineWindow(*hud, out);
        DumpNotice(*hud, out);
        out["quickBuyLevel"] = hud->showBuildModel ? hud->showBuildModel->BuildLv : 0;
    }
    DumpMoreLayer(scene, out, windows);
    DumpTasks(scene, out, windows);
    DumpPromotion(scene, out);
    DumpRank(scene, out, windows);
    DumpProfile(scene, out, windows);
    if (scene.Find("Canvas/CommonAdWindow")) {
        windows.push_back("commonAdWindow");
    }
    out["ad"] = DumpAds(scene);
    DumpRewardWindows(scene, out, windows);
    DumpDial(scene, out, windows);
    // This helper and DumpQuests get no window list: HudWindows has already added lvUpView,
    // buildingUnlock, congratulationView and questsView if they are open.
    DumpLevelUpWindows(scene, out);
    out["quests"] = DumpQuests(scene);
    out["tutorial"] = DumpTutorial(scene);
    DumpOfferwall(out, windows);
    // The list is moved out here, so a helper that pushes a window name has to run before this
    // line.
    out["openWindows"] = std::move(windows);
    out["labels"] = std::move(labels);

    out["blocks"] = Blocks(scene);
    out["runners"] = Runners(scene);
    return out;
}
