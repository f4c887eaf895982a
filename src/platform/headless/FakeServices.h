#pragma once

// Headless stand-ins for the outside services. Each records what the game asked and answers
// with outcomes a test queues beforehand; with nothing queued, they answer with a failure (or
// hold the request, where noted) so no test passes by accident. What they record is the
// recent past only (see Remember), so a simulation of weeks runs in the memory of its first day.

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/IAdsWrapper.h"
#include "platform/services/IAudio.h"
#include "platform/services/IDaytimeSocket.h"
#include "platform/services/IGameServices.h"
#include "platform/services/IHttp.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/IPurchases.h"

namespace platform {

/// How much of its history a fake keeps at least: the newest entries, far more than a test
/// looks at.
inline constexpr std::size_t KeptHistory = 1000;

/// Adds an entry to a fake's history. Once it holds twice KeptHistory entries the older half
/// goes at once, so a record costs nothing extra almost always and the history stays bounded.
template <typename T, typename... Args>
void Remember(std::vector<T>& history, Args&&... args) {
    if (history.size() >= 2 * KeptHistory) {
        history.erase(history.begin(), history.begin() + std::ptrdiff_t(KeptHistory));
    }
    history.emplace_back(std::forward<Args>(args)...);
}

/// HTTP: requests wait until the test answers them (Answer) in order. Nothing answers them in
/// a headless run, where the game asks again at every return and start: of more than
/// KeptHistory waiting requests the oldest is given up, its completion never called, as a
/// request that never came back would be.
class FakeHttp final : public IHttp {
public:
    struct Request {
        std::string method, url;
        Form form;
        Completion done;
    };
    void Get(std::string_view url, Completion done) override {
        Wait({"GET", std::string(url), {}, std::move(done)});
    }
    void PostForm(std::string_view url, const Form& fields, Completion done) override {
        Wait({"POST", std::string(url), fields, std::move(done)});
    }
    void Download(std::string_view url, Completion done) override {
        Wait({"DOWNLOAD", std::string(url), {}, std::move(done)});
    }
    /// Answers the oldest waiting request; false when none waits.
    bool Answer(const HttpResponse& response) {
        if (requests.empty()) {
            return false;
        }
        Request r = std::move(requests.front());
        requests.pop_front();
        Remember(answered, r.url);
        r.done(response);
        return true;
    }
    std::deque<Request> requests;
    std::vector<std::string> answered;

private:
    void Wait(Request request) {
        if (requests.size() >= KeptHistory) {
            requests.pop_front();
        }
        requests.push_back(std::move(request));
    }
};

/// Daytime replies by host, at once; an unknown host (or a port other than 13) does not
/// connect. Safe to call from a worker thread while the test only reads `asked` afterwards.
class FakeDaytimeSocket final : public IDaytimeSocket {
public:
    DaytimeReply ReadAll(std::string_view host, int port, const DaytimeLimits&,
                         std::stop_token) override {
        std::lock_guard lock(mutex);
        Remember(asked, host);
        auto it = replies.find(std::string(host));
        if (it == replies.end() || port != 13) {
            return {};
        }
        return {DaytimeReply::Outcome::Complete, it->second};
    }
    std::map<std::string, std::string> replies;
    std::vector<std::string> asked;
    std::mutex mutex;
};

/// Rewarded video for both the wrapper and the direct network. A show takes the next queued
/// outcome at once; with none queued it is held until Finish.
class FakeAds final : public IAdsWrapper, public IVideoNetwork {
public:
    void Initialize() override { ++initializeCount; }
    void LoadRewarded() override { ++loadCount; }
    bool IsRewardedReady() const override { return ready; }
    void ShowRewarded(std::string_view placement, std::function<void(AdOutcome)> done) override {
        Show(placement, std::move(done));
    }
    void Initialize(std::string_view gameId, bool testMode) override { ++initializeCount; }
    bool IsReady(std::string_view) const override { return ready; }
    void Show(std::string_view placement, std::function<void(AdOutcome)> done) override {
        Remember(shown, placement);
        held = std::move(done);
        if (!outcomes.empty()) {
            AdOutcome next = outcomes.front();
            outcomes.pop_front();
            Finish(next);
        }
    }
    /// Ends the held show; false when none is held.
    bool Finish(AdOutcome outcome) {
        if (!held) {
            return false;
        }
        auto done = std::move(held);
        held = nullptr;
        done(outcome);
        return true;
    }
    bool ready = true;
    std::deque<AdOutcome> outcomes;
    std::vector<std::string> shown;
    std::function<void(AdOutcome)> held;
    int initializeCount = 0, loadCount = 0;
};

/// Purchases: each Buy takes the next queued outcome at once, else is held until Finish.
class FakePurchases final : public IPurchases {
public:
    void Initialize() override {
        ++initializeCount;
        initialized = true;
    }
    bool IsInitialized() const override { return initialized; }
    void Buy(std::string_view product, std::function<void(PurchaseOutcome)> done) override {
        Remember(bought, product);
        held = std::move(done);
        if (!results.empty()) {
            PurchaseOutcome next = results.front();
            results.pop_front();
            Finish(next);
        }
    }
    /// Ends the held purchase; false when none is held.
    bool Finish(PurchaseOutcome outcome) {
        if (!held) {
            return false;
        }
        auto done = std::move(held);
        held = nullptr;
        done(outcome);
        return true;
    }
    /// Ends the held purchase with outcome, or keeps it for the next one when none is held.
    void Decide(PurchaseOutcome outcome) {
        if (!Finish(outcome)) {
            results.push_back(outcome);
        }
    }
    /// A phone's store is up before the game asks; a test clears this to see it is not.
    bool initialized = true;
    std::deque<PurchaseOutcome> results;
    std::vector<std::string> bought;
    std::function<void(PurchaseOutcome)> held;
    int initializeCount = 0;
};

/// Game services answering at once from fields the test sets.
class FakeGameServices final : public IGameServices {
public:
    void SignIn(std::function<void(std::optional<std::string>)> done) override {
        pendingSignIn = std::move(done);
        if (!holdSignIn) {
            FinishSignIn();
        }
    }
    /// Answers a sign-in held back by holdSignIn, as a slow platform would.
    void FinishSignIn() {
        signedIn = signInSucceeds;
        if (auto done = std::exchange(pendingSignIn, nullptr)) {
            done(signedIn ? std::optional<std::string>(userName) : std::nullopt);
        }
    }
    bool IsSignedIn() const override { return signedIn; }
    std::string UserName() const override { return signedIn ? userName : ""; }
    std::string UserId() const override { return signedIn ? userId : ""; }
    void ReportScore(std::string_view board, std::int64_t score) override {
        Remember(reported, std::string(board), score);
    }
    void LoadUserScore(std::string_view,
                       std::function<void(std::optional<ScoreEntry>)> done) override {
        done(signedIn ? userEntry : std::nullopt);
    }
    void LoadTopScores(std::string_view, int count,
                       std::function<void(const std::vector<ScoreEntry>&)> done) override {
        std::vector<ScoreEntry> top(
            topScores.begin(),
            topScores.begin() + std::min<std::size_t>(topScores.size(), std::size_t(count)));
        done(signedIn ? top : std::vector<ScoreEntry>{});
    }
    bool signInSucceeds = true;
    bool holdSignIn = false;
    std::function<void(std::optional<std::string>)> pendingSignIn;
    bool signedIn = false;
    std::string userName = "Player", userId = "local";
    std::optional<ScoreEntry> userEntry;
    std::vector<ScoreEntry> topScores;
    std::vector<std::pair<std::string, std::int64_t>> reported;
};

/// Sound output that keeps what it was asked to play instead of playing it.
class FakeAudio final : public IAudio {
public:
    void RegisterSound(std::string_view name, PcmSound) override { registered.emplace_back(name); }
    void PlayEffect(std::string_view name) override { Remember(effects, name); }
    void PlayMusic(std::string_view name) override {
        music = std::string(name);
        ++musicStarts;
    }
    void StopMusic() override { music.clear(); }
    bool IsMusicPlaying() const override { return !music.empty(); }
    std::string CurrentMusic() const override { return music; }
    std::vector<std::string> registered, effects;
    std::string music;
    int musicStarts = 0;
};

class FakeAttribution final : public IAttribution {
public:
    void Initialize(std::string_view id, std::string_view key) override {
        ++initializeCount;
        appId = id;
        developerKey = key;
    }
    void TrackEvent(std::string_view name, std::string_view value) override {
        Remember(events, std::string(name), std::string(value));
    }
    std::vector<std::pair<std::string, std::string>> events;
    std::string appId, developerKey;
    int initializeCount = 0;
};

class FakeOfferwall final : public IOfferwall {
public:
    bool IsConnected() const override { return connected; }
    void Connect() override { connected = connectSucceeds; }
    bool IsContentReady(std::string_view) const override { return connected && contentReady; }
    void Show(std::string_view placement, std::function<void()> dismissed) override {
        Remember(shown, placement);
        if (dismissed) {
            dismissed();
        }
    }
    void QueryBalance(std::function<void(std::string, int)> done) override {
        if (connected) {
            done(currency, balance);
        }
    }
    void SpendBalance(int amount, std::function<void(std::optional<std::string>)> done) override {
        ++spends;
        if (!spendSucceeds || amount > balance) {
            done(std::nullopt);
            return;
        }
        balance -= amount;
        done(currency);
    }
    bool connectSucceeds = true, connected = false, contentReady = true, spendSucceeds = true;
    std::string currency = "Diamond";
    int balance = 0;
    int spends = 0;
    std::vector<std::string> shown;
};

class FakeStoreReview final : public IStoreReview {
public:
    bool CanRequest() const override { return canRequest; }
    void Request(std::function<void(Outcome)> done) override {
        ++requestCount;
        if (!outcomes.empty()) {
            Outcome next = outcomes.front();
            outcomes.pop_front();
            done(next);
        }
    }
    bool canRequest = true;
    std::deque<Outcome> outcomes;
    int requestCount = 0;
};

class FakeEngagementPlugin final : public IEngagementPlugin {
public:
    std::string RequestAdvertisingId(std::function<void(std::string)> onId) override {
        onAdvertisingId = std::move(onId);
        return advertisingId;
    }
    std::string RequestDeviceId(std::function<void(std::string)> onId) override {
        onDeviceId = std::move(onId);
        return deviceId;
    }
    std::string advertisingId = "0", deviceId = "0";
    std::function<void(std::string)> onAdvertisingId, onDeviceId;
};

class FakeUrlOpener final : public IUrlOpener {
public:
    bool Open(std::string_view url) override {
        Remember(opened, url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace platform
