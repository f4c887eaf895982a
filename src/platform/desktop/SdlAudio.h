#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/IAudio.h"

namespace platform {

/// Sound through SDL2_mixer. Sounds are converted once to the device's format when they are
/// registered. Music loops on a channel of its own, so effects never cut it. With no usable
/// audio device it falls back to SDL's dummy driver and goes on silently.
class SdlAudio : public IAudio {
public:
    struct NamedSound {
        std::string name;
        PcmSound sound;
    };
    /// Opens the device now.
    SdlAudio();
    /// Starts opening the device on another thread: looking for a sound card can take a tenth
    /// of a second, more on a machine without one, and the window need not wait for it. Until
    /// the device is open, effects are skipped and music waits, as for sounds still being made.
    struct OpenLater {};
    explicit SdlAudio(OpenLater);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Whether the mixer is open (on a real or the dummy device); waits for a device still
    /// being opened.
    bool Ok();
    /// The audio driver in use ("dummy" after the fallback).
    std::string Driver() const;

    void RegisterSound(std::string_view name, PcmSound sound) override;
    /// Sounds still being made on another thread. Nothing waits for them: they are registered
    /// by the first call (or TakeReadySounds) after they are ready. Effects played before then
    /// are skipped; music asked for before then counts as playing and starts once it is there.
    void RegisterWhenReady(std::future<std::vector<NamedSound>> sounds);
    /// Registers the sounds of RegisterWhenReady if they are ready; true when none are pending
    /// and there are sounds to play (false while the device is opening or no sound is there).
    /// Call it once a frame so the music starts without waiting for the next sound.
    bool TakeReadySounds();
    void PlayEffect(std::string_view name) override;
    void PlayMusic(std::string_view name) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    std::string CurrentMusic() const override;

private:
    struct Clip {
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    /// Opens the mixer on the default device; on failure the SDL error is in `error`.
    static bool OpenDevice(std::string& error);
    /// After the default device failed (why), opens the dummy one.
    void OpenOrFallBack(const std::string& why);
    /// Takes the outcome of the device opened on another thread once it is there (waiting for
    /// it with `wait`); true when the device question is settled.
    bool DeviceSettled(bool wait);
    const Clip* Find(std::string_view name) const;

    bool open_ = false;
    struct Opening {
        bool open = false;
        std::string error;
    };
    std::future<Opening> opening_;
    std::map<std::string, std::unique_ptr<Clip>, std::less<>> clips_;
    std::string music_;
    std::future<std::vector<NamedSound>> pending_;
    /// Music asked for while its sound was still pending.
    std::string pendingMusic_;
};

}  // namespace platform
