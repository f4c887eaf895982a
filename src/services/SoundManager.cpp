#include "services/SoundManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/services/IAudio.h"
#include "platform/services/Services.h"

namespace {

constexpr std::size_t KeptEffects = 32;

/// The last KeptEffects effects in a ring, so that playing one moves no other; the list in
/// playing order is put together only when someone asks for it.
struct PlayedRing {
    std::array<std::string, KeptEffects> clips;
    std::size_t next = 0;
    std::size_t count = 0;
    std::vector<std::string> inOrder;
    bool inOrderKept = true;

    void Add(std::string_view clip) {
        clips[next].assign(clip);
        next = (next + 1) % KeptEffects;
        count = std::min(count + 1, KeptEffects);
        inOrderKept = false;
    }
    const std::vector<std::string>& InOrder() {
        if (!inOrderKept) {
            inOrder.clear();
            for (std::size_t i = 0; i < count; ++i) {
                inOrder.push_back(clips[(next + KeptEffects - count + i) % KeptEffects]);
            }
            inOrderKept = true;
        }
        return inOrder;
    }
    void Clear() {
        next = 0;
        count = 0;
        inOrder.clear();
        inOrderKept = true;
    }
};

PlayedRing& Played() {
    static PlayedRing played;
    return played;
}

platform::IAudio* Audio() {
    using platform::Services;
    return Services::Has<platform::IAudio>() ? &Services::Get<platform::IAudio>() : nullptr;
}

}  // namespace

void SoundManager::Awake() {
    SoundBGM();
}

void SoundManager::Play(std::string_view clip, bool quietDuringAd) {
    if (ManagerUserInfo::GetIntDataByKey("SoundEffect") != 1) {
        return;
    }
    if (quietDuringAd && PlaneGameManager::isAd) {
        return;
    }
    Played().Add(clip);
    if (platform::IAudio* audio = Audio()) {
        audio->PlayEffect(clip);
    }
}

// Each effect and the sound it plays, one a line.
// clang-format off
void SoundManager::SoundPayCash() { Play("effectPayCash", true); }
void SoundManager::SoundOnRoad() { Play("effectOnRoad", true); }
void SoundManager::SoundOnRoadReward() { Play("effectOnRoadReward", true); }
void SoundManager::SoundMerge(int unlock) { Play(unlock == 1 ? "effectUnlock" : "effectMerge", false); }
void SoundManager::SoundLevelUp() { Play("effectLevelUp", false); }
void SoundManager::SoundLocationSwitch() { Play("effectLocationSwitch", false); }
void SoundManager::SoundUIClick() { Play("effectUIClick", false); }
void SoundManager::SoundUIQuit() { Play("effectUIQuit", false); }
void SoundManager::SoundBoxOpen() { Play("effecBoxOpen", true); }
void SoundManager::SoundRewardClaim() { Play("effectRewardClaim", false); }
void SoundManager::SoundCurrencyExchange() { Play("effectCurrencyExchange", false); }
void SoundManager::SoundBallonShow() { Play("effectBallonShow", false); }
// clang-format on

void SoundManager::SoundBGM() {
    platform::IAudio* audio = Audio();
    if (!audio) {
        return;
    }
    if (ManagerUserInfo::GetIntDataByKey("SoundMusic") != 1) {
        StopBGM();
        return;
    }
    // A video stops the music before it shows, and the game goes on behind it (the speed boost
    // asks for its track every frame): nothing starts until the video has ended.
    if (PlaneGameManager::isAd && !audio->IsMusicPlaying()) {
        return;
    }
    // One source plays at a time, so "start unless playing, stop the other" is a switch to
    // the wanted track that leaves it alone when it already plays.
    const std::string_view wanted = PlaneGameManager::isSpeedUp ? bgmSpeed : bgm;
    if (!audio->IsMusicPlaying() || audio->CurrentMusic() != wanted) {
        audio->PlayMusic(wanted);
    }
}

void SoundManager::StopBGM() {
    if (platform::IAudio* audio = Audio(); audio && audio->IsMusicPlaying()) {
        audio->StopMusic();
    }
}

void SoundManager::SoundAdsSwitch(int on) {
    if (on == 1) {
        SoundBGM();
    } else {
        StopBGM();
    }
}

const std::vector<std::string>& SoundManager::PlayedEffects() {
    return Played().InOrder();
}

void SoundManager::Reset() {
    Played().Clear();
}
