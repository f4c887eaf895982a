#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/NorvaneHelper.h"

/// Plays the game's one-shot effects and keeps the right background track playing: the normal
/// one, or the fast one while the speed boost runs. The player's switches "SoundEffect" and
/// "SoundMusic" are read at every use. Some effects stay silent while a video or a purchase is
/// in front. Every part of the game asks here for its sounds.
class SoundManager : public NorvaneHelper {
public:
    /// The music tracks and effect clips, by the names the sound content is registered under.
    static constexpr std::string_view bgm = "bgm";
    static constexpr std::string_view bgmSpeed = "bgmSpeed";

    /// Picks the track when the manager is created.
    void Awake() override;

    void SoundPayCash();
    void SoundOnRoad();
    void SoundOnRoadReward();
    /// A merge; `unlock` 1 when it reached a new highest level.
    void SoundMerge(int unlock);
    void SoundLevelUp();
    void SoundLocationSwitch();
    void SoundUIClick();
    void SoundUIQuit();
    void SoundBoxOpen();
    void SoundRewardClaim();
    void SoundCurrencyExchange();
    void SoundBallonShow();

    /// Starts the track that fits the speed boost when music is on, else stops both; never
    /// restarts a track that is already playing, and starts none while a video is in front.
    static void SoundBGM();
    /// Stops both tracks.
    static void StopBGM();
    /// 1: SoundBGM; anything else: StopBGM (right before a video is shown).
    static void SoundAdsSwitch(int on);

    /// The effects played since start (or the last Reset), oldest first, at most the last 32:
    /// headless runs and tests read them instead of listening. The list holds until the next
    /// effect plays.
    static const std::vector<std::string>& PlayedEffects();
    static void Reset();

private:
    /// Plays `clip` once when effects are on (and, when `quietDuringAd`, no video is in front).
    void Play(std::string_view clip, bool quietDuringAd);
};
