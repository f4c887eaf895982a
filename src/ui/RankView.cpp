/*
 * Shows a leaderboard from two separate requests to the game service, one for the player's own
 * score and one for the top scores. OnEnable fills the own row from stored values first, so
 * something is readable before an answer arrives. The own answer goes through OnLocalUserLoaded to
 * StoreRank, which keeps DataManager::rank, the saved value and the HUD label in step. The top
 * answer goes through OnScoresLoaded, which filters it into `scores`, to OnUserLoaded, which pairs
 * names with `scores` by index and remakes the rows.
 */
#include "ui/RankView.h"

#include <algorithm>

#include "core/ConfigFileMgr.h"
#include "core/GameSettings.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/services/Services.h"
#include "ui/CanvasManager.h"
#include "ui/WindowLayer.h"

namespace {

/// The leaderboard's configured name (own score, reports) and the platform's id (top scores).
/// The local user's name for the own row; a user the platform knows no name for (a desktop
/// without a login name) gets the HUD's placeholder, so the row never reads blank.
std::string OwnName(platform::IGameServices* services) {
    // Signed out, or without a service, the name is "--"; the configured placeholder is only for a
    // signed-in user whose name is empty.
    if (!services || !services->IsSignedIn()) {
        return "--";
    }
    std::string name = services->UserName();
    if (name.empty()) {
        name = ConfigFileMgr::GetContentByKey("DefaultName").value_or("--");
    }
    return name;
}

std::string LeaderboardName() {
    const auto& ids = GameSettings::Get().leaderboardIds;
    auto it = ids.find("income");
    // Without a configured entry the key itself, "income", serves as the name.
    return it == ids.end() ? std::string("income") : it->second;
}

std::string LeaderboardId() {
    const auto& ids = GameSettings::Get().leaderboardIds;
    auto it = ids.find("incomeId");
    // The fallback has two stages: without "incomeId" the configured name is used, and without
    // that "income".
    return it == ids.end() ? LeaderboardName() : it->second;
}

platform::IGameServices* Services() {
    using platform::Services;
    // Null when no game service is registered, so callers test the pointer before using it.
    return Services::Has<platform::IGameServices>() ? &Services::Get<platform::IGameServices>()
                                                    : nullptr;
}

}  // namespace

std::string RankView::RankText() {
    return DataManager::rank > 0 ? std::to_string(DataManager::rank) : std::string("--");
}

void RankView::StoreRank(int rank, CanvasManager* canvas) {
    // The assignment comes first because RankText reads DataManager::rank. The same value decides
    // whether rank achievements are claimable in QuestItemView, so a newly loaded rank can unlock
    // one.
    DataManager::rank = rank;
    ManagerUserInfo::SetDataByKey("UserRank", rank);
    if (engine::Label* label = canvas ? canvas->rankingText.Get() : nullptr) {
        label->SetText(RankText());
    }
}

void RankView::ShowLoading(bool shown) {
    CanvasManager* canvas = canvasManager();
    if (engine::GameObject* loading = canvas ? canvas->Loading.Get() : nullptr) {
        loading->SetActive(shown);
    }
}

void RankView::OnEnable() {
    window_layer::Open(canvasManager(), window_layer::Level::Second);
    ShowLoading(true);
    // Reset before the request is sent, so that the check after LoadUserScore can tell whether the
    // answer came during that call.
    isLoadRank = false;

    platform::IGameServices* services = Services();
    const bool signedIn = services && services->IsSignedIn();
    const std::string name = OwnName(services);
    RankItemView* own = userItem.Get();
    if (own) {
        own->InitView(DataManager::rank, name, DataManager::incomeAll);
    }
    if (engine::Label* label = rankText.Get()) {
        label->SetText(RankText());
    }

    // The answers may arrive after this view is gone, so the callbacks hold a handle and look the
    // view up instead of keeping `this`.
    engine::Handle<RankView> self(this);
    if (signedIn) {
        const std::string board = LeaderboardName();
        engine::Handle<CanvasManager> hud(canvasManager());
        services->LoadUserScore(board, [self, hud, board](std::optional<platform::ScoreEntry> e) {
            if (!e) {
                return;  // nothing came back: the stored rank stays as it was
            }
            if (RankView* view = self.Get()) {
                view->OnLocalUserLoaded(board, *e);
            } else {
                // The window closed before the answer came: the stored rank still follows it.
                StoreRank(e->rank, hud.Get());
            }
        });
        // If the answer already came inside LoadUserScore, the own row shows the loaded rank and
        // is left alone; otherwise it shows the stored rank, or "--", until the answer arrives.
        if (!isLoadRank && own) {
            own->SetRankUnkonw(RankText());
        }
    } else if (own) {
        // 999 is only a rank outside the medal range of 1 to 3; the next call replaces it with the
        // stored rank's text.
        own->InitView(999, ConfigFileMgr::GetContentByKey("You").value_or("You"),
                      DataManager::coins);
        own->SetRankUnkonw(RankText());
    }
    if (services) {
        services->LoadTopScores(LeaderboardId(), TopCount,
                                [self](const std::vector<platform::ScoreEntry>& entries) {
                                    if (RankView* view = self.Get()) {
                                        view->OnScoresLoaded(entries);
                                    }
                                });
    }
}

void RankView::OnDisable() {
    window_layer::Close(canvasManager(), window_layer::Level::Second);
    ShowLoading(false);
}

void RankView::OnLocalUserLoaded(std::string_view, const platform::ScoreEntry& score) {
    platform::IGameServices* services = Services();
    const std::string name = OwnName(services);
    if (RankItemView* own = userItem.Get()) {
        own->InitView(score.rank, name, DataManager::incomeAll);
    }
    isLoadRank = true;
    // The rank is stored before the label below is set, since RankText reads the stored value.
    StoreRank(score.rank, canvasManager());
    if (engine::Label* label = rankText.Get()) {
        label->SetText(RankText());
    }
}

void RankView::OnScoresLoaded(const std::vector<platform::ScoreEntry>& entries) {
    // Scores come from outside: a negative one, or a row without a rank, is no leaderboard
    // row; it is left out with a log line and shown nowhere.
    scores.clear();
    for (const platform::ScoreEntry& entry : entries) {
        // Rank 1 with value 0 is accepted; rank 0 or value -1 is refused.
        if (entry.value < 0 || entry.rank < 1) {
            platform::Services::Log().Error(
                "leaderboard: refused the row of " + entry.userId.substr(0, 40) + " with rank " +
                std::to_string(entry.rank) + " and score " + std::to_string(entry.value));
            continue;
        }
        scores.push_back(entry);
    }
    // The desktop's and the phones' services hand the names over with the scores, so the
    // profiles are the entries' own names; a nameless entry is a missing profile.
    std::vector<std::optional<std::string>> users;
    // Names are made for the first 25 accepted rows at most: 30 accepted scores give 25 names, and
    // 10 give 10.
    const std::size_t n = std::min<std::size_t>(scores.size(), TopCount);
    for (std::size_t i = 0; i < n; ++i) {
        if (scores[i].userName.empty()) {
            // An empty element is added rather than skipped, because OnUserLoaded pairs users[i]
            // with scores[i]; leaving it out would shift the later names onto the wrong scores.
            users.emplace_back();
        } else {
            users.emplace_back(scores[i].userName);
        }
    }
    OnUserLoaded(users);
}

void RankView::OnUserLoaded(const std::vector<std::optional<std::string>>& users) {
    for (ObjectRef& row : rankItemList) {
        if (engine::GameObject* object = row.Get()) {
            scene().Destroy(*object);
        }
    }
    rankItemList.clear();
    engine::GameObject* parent = content.Get();
    // Both lists are read by the same index, so the loop stops at the shorter one.
    const std::size_t n = std::min(users.size(), scores.size());
    int shown = 0;
    for (std::size_t i = 0; i < n && parent; ++i) {
        if (!users[i]) {
            continue;
        }
        engine::GameObject& row = scene().Instantiate("Prefabs/UI/RankItem", parent);
        if (auto* rect = row.GetComponent<engine::RectTransform>()) {
            // The position uses `shown`, not `i`, so a skipped player leaves no gap: the first row
            // sits at -40, the second at -100 and the third at -160.
            rect->SetAnchoredPosition({0, -ListMargin / 2 - RowHeight * float(shown)});
        }
        if (auto* item = row.GetComponent<RankItemView>()) {
            item->InitView(scores[i].rank, scores[i].userId, BigNumber(scores[i].value));
            // The row is set up with the user id and then renamed; SetName ignores an empty text,
            // in which case the id stays visible.
            item->SetName(*users[i]);
        }
        rankItemList.emplace_back(&row);
        ++shown;
    }
    // The loading sign goes away even when no row could be made, for example after an empty
    // answer.
    ShowLoading(false);
    if (auto* rect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr) {
        const engine::Vector2 size = rect->sizeDelta();
        // Below 7 rows the height delta is 0; 7 rows give 7 * 60 + 80 = 500. The width delta is
        // kept as it was.
        rect->SetSizeDelta({size.x, shown < 7 ? 0.0f : float(shown) * RowHeight + ListMargin});
    }
}

void RankView::CloseCallBack() {
    gameObject().SetActive(false);
}
