/*
 * Plays registered sounds through SDL_mixer, with one looping piece of music on channel 0 and
 * effects on the other channels. The device and a batch of sounds can both be prepared on other
 * threads; DeviceSettled and TakeReadySounds collect the results on the caller's thread, and the
 * play and register methods go through them first. Music requested too early is parked in
 * pendingMusic_ and started once the batch is registered. Clips are stored only while the device
 * is open, so a found clip, like open_, shows that the mixer's functions can be called.
 */
#include "platform/desktop/SdlAudio.h"

#include <SDL.h>

#include <chrono>
#include <cstring>

#include "platform/desktop/SharedLibrary.h"
#include "platform/services/Services.h"

namespace platform {

namespace {

// ReserveChannels(1) in OpenDevice keeps this first channel out of the free-channel search that
// PlayEffect uses, so the two numbers belong together.
constexpr int MusicChannel = 0;

/// The mixer's functions that the sound uses. On the desktop SDL_mixer (with its decoders and
/// sound servers, two dozen libraries) is opened the first time a device is opened, on the
/// thread that opens it, so that the window starts without it; the page links it.
struct Mixer {
    decltype(Mix_OpenAudio)* OpenAudio = nullptr;
    decltype(Mix_CloseAudio)* CloseAudio = nullptr;
    decltype(Mix_AllocateChannels)* AllocateChannels = nullptr;
    decltype(Mix_ReserveChannels)* ReserveChannels = nullptr;
    decltype(Mix_QuerySpec)* QuerySpec = nullptr;
    decltype(Mix_QuickLoad_RAW)* QuickLoad_RAW = nullptr;
    decltype(Mix_FreeChunk)* FreeChunk = nullptr;
    decltype(Mix_PlayChannel)* PlayChannel = nullptr;
    decltype(Mix_HaltChannel)* HaltChannel = nullptr;
    decltype(Mix_Playing)* Playing = nullptr;
    /// Empty when every function is there.
    std::string error;
};

// The local static is filled once, even when two threads arrive together. A failed load is
// remembered too: later calls see the same error and do not try again.
const Mixer& Mix() {
    static const Mixer mixer = [] {
        Mixer m;
#ifdef __EMSCRIPTEN__
        // Filled by position, so this list must keep the order of Mixer's fields.
        m = {&Mix_OpenAudio,
             &Mix_CloseAudio,
             &Mix_AllocateChannels,
             &Mix_ReserveChannels,
             &Mix_QuerySpec,
             &Mix_QuickLoad_RAW,
             &Mix_FreeChunk,
             &Mix_PlayChannel,
             &Mix_HaltChannel,
             &Mix_Playing,
             {}};
#else
        static SharedLibrary library("libSDL2_mixer-2.0.so.0");
        m.OpenAudio = LAPDOGS_LIBRARY_FUNCTION(library, Mix_OpenAudio);
        m.CloseAudio = LAPDOGS_LIBRARY_FUNCTION(library, Mix_CloseAudio);
        m.AllocateChannels = LAPDOGS_LIBRARY_FUNCTION(library, Mix_AllocateChannels);
        m.ReserveChannels = LAPDOGS_LIBRARY_FUNCTION(library, Mix_ReserveChannels);
        m.QuerySpec = LAPDOGS_LIBRARY_FUNCTION(library, Mix_QuerySpec);
        m.QuickLoad_RAW = LAPDOGS_LIBRARY_FUNCTION(library, Mix_QuickLoad_RAW);
        m.FreeChunk = LAPDOGS_LIBRARY_FUNCTION(library, Mix_FreeChunk);
        m.PlayChannel = LAPDOGS_LIBRARY_FUNCTION(library, Mix_PlayChannel);
        m.HaltChannel = LAPDOGS_LIBRARY_FUNCTION(library, Mix_HaltChannel);
        m.Playing = LAPDOGS_LIBRARY_FUNCTION(library, Mix_Playing);
        m.error = library.Error();
#endif
        return m;
    }();
    return mixer;
}

}  // namespace

SdlAudio::SdlAudio() {
    std::string error;
    open_ = OpenDevice(error);
    if (!open_) {
        OpenOrFallBack(error);
    }
}

SdlAudio::SdlAudio(OpenLater) {
    opening_ = std::async(std::launch::async, [] {
        Opening opening;
        opening.open = OpenDevice(opening.error);
        // SDL keeps its error text per thread; a thread SDL did not start frees it itself.
        SDL_TLSCleanup();
        return opening;
    });
}

void SdlAudio::OpenOrFallBack(const std::string& why) {
    Services::Log().Error("audio: no device (" + why + "), using the dummy driver");
    if (Mix().error.empty()) {
        Mix().CloseAudio();
    }
    // SDL counts subsystem starts. If the first attempt got as far as starting audio, a second
    // start would just raise the count and keep the old driver, so audio is shut down before the
    // dummy one is chosen.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint("SDL_AUDIODRIVER", "dummy");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    open_ = OpenDevice(error);
    if (!open_) {
        Services::Log().Error("audio: even the dummy driver failed: " + error);
    }
}

bool SdlAudio::OpenDevice(std::string& error) {
    if (!Mix().error.empty()) {
        error = "SDL_mixer: " + Mix().error;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        return false;
    }
    Mix().AllocateChannels(16);
    Mix().ReserveChannels(1);
    return true;
}

// opening_ is valid only from the OpenLater constructor until its result is taken, so later calls
// return true at once. Settled does not mean open: open_ tells that.
bool SdlAudio::DeviceSettled(bool wait) {
    if (!opening_.valid()) {
        return true;
    }
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    // The fallback changes the process's settings, so it is made here on the game's thread.
    const Opening opening = opening_.get();
    open_ = opening.open;
    if (!open_) {
        OpenOrFallBack(opening.error);
    }
    return true;
}

bool SdlAudio::Ok() {
    DeviceSettled(true);
    return open_;
}

// Waits for a device still being opened, but makes no fallback for it. Playback is halted and the
// chunks are freed before the mixer closes; the sample bytes they point into go later, with
// clips_.
SdlAudio::~SdlAudio() {
    if (opening_.valid()) {
        open_ = opening_.get().open;
    }
    if (open_) {
        Mix().HaltChannel(-1);
    }
    for (auto& [name, clip] : clips_) {
        Mix().FreeChunk(clip->chunk);
    }
    if (open_) {
        Mix().CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::Driver() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "";
}

// Converts a mono 16-bit sound to the device's format and stores it under its name. With no open
// device, or no samples, the sound is dropped.
void SdlAudio::RegisterSound(std::string_view name, PcmSound sound) {
    DeviceSettled(true);
    if (!open_ || sound.samples.empty()) {
        return;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix().QuerySpec(&rate, &format, &channels);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sound.sampleRate, format, Uint8(channels), rate) <
        0) {
        Services::Log().Error("audio: cannot convert \"" + std::string(name) + "\"");
        return;
    }
    auto clip = std::make_unique<Clip>();
    const int length = int(sound.samples.size() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer must hold the largest intermediate size. One second of
    // mono at 22050 Hz is 44100 bytes and becomes 176400 as 16-bit stereo at 44100 Hz.
    clip->bytes.resize(size_t(length) * size_t(std::max(1, cvt.len_mult)));
    std::memcpy(clip->bytes.data(), sound.samples.data(), size_t(length));
    if (cvt.needed) {
        cvt.buf = clip->bytes.data();
        cvt.len = length;
        SDL_ConvertAudio(&cvt);
        clip->bytes.resize(size_t(cvt.len_cvt));
    }
    // QuickLoad_RAW keeps the pointer rather than copying, so bytes must not be resized or freed
    // while the chunk exists.
    clip->chunk = Mix().QuickLoad_RAW(clip->bytes.data(), Uint32(clip->bytes.size()));
    const auto it = clips_.find(name);
    if (it != clips_.end()) {
        // The old chunk may be playing on any channel and its bytes vanish with the clip replaced
        // below, so everything is stopped first, music included.
        Mix().HaltChannel(-1);
        Mix().FreeChunk(it->second->chunk);
        it->second = std::move(clip);
    } else {
        clips_.emplace(std::string(name), std::move(clip));
    }
}

void SdlAudio::RegisterWhenReady(std::future<std::vector<NamedSound>> sounds) {
    pending_ = std::move(sounds);
    TakeReadySounds();
}

bool SdlAudio::TakeReadySounds() {
    if (!DeviceSettled(false)) {
        return false;
    }
    if (!pending_.valid()) {
        // A device that opened before any sound was handed over has nothing to play yet: a
        // piece of music asked for now waits for the sounds.
        return !clips_.empty();
    }
    if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    // get() leaves pending_ invalid, so the batch is registered once and the nested
    // TakeReadySounds inside PlayMusic below does not come back here.
    for (NamedSound& sound : pending_.get()) {
        RegisterSound(sound.name, std::move(sound.sound));
    }
    if (!pendingMusic_.empty()) {
        const std::string music = std::move(pendingMusic_);
        pendingMusic_.clear();
        PlayMusic(music);
    }
    return true;
}

const SdlAudio::Clip* SdlAudio::Find(std::string_view name) const {
    const auto it = clips_.find(name);
    if (it == clips_.end() || !it->second->chunk) {
        Services::Log().Debug("audio: no sound \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->second.get();
}

void SdlAudio::PlayEffect(std::string_view name) {
    if (!TakeReadySounds() && !clips_.contains(name)) {
        return;  // still being made
    }
    if (const Clip* clip = Find(name)) {
        Mix().PlayChannel(-1, clip->chunk, 0);
    }
}

// A name already registered plays even while a batch is pending; otherwise the current piece stops
// and the name waits. Once the sounds are there, an unknown name changes nothing and a repeated
// one plays on without restarting.
void SdlAudio::PlayMusic(std::string_view name) {
    if (!TakeReadySounds() && !clips_.contains(name)) {
        if (open_) {
            Mix().HaltChannel(MusicChannel);
        }
        music_.clear();
        pendingMusic_ = std::string(name);
        return;
    }
    const Clip* clip = Find(name);
    if (!clip) {
        return;
    }
    if (music_ == name && Mix().Playing(MusicChannel)) {
        return;
    }
    Mix().PlayChannel(MusicChannel, clip->chunk, -1);
    music_ = std::string(name);
}

void SdlAudio::StopMusic() {
    pendingMusic_.clear();
    if (open_) {
        Mix().HaltChannel(MusicChannel);
    }
    music_.clear();
}

// music_ alone is no proof, since RegisterSound can halt the channel and leave the name set, so
// the mixer is asked as well.
bool SdlAudio::IsMusicPlaying() const {
    return (open_ && !music_.empty() && Mix().Playing(MusicChannel)) || !pendingMusic_.empty();
}

std::string SdlAudio::CurrentMusic() const {
    if (!pendingMusic_.empty()) {
        return pendingMusic_;
    }
    return IsMusicPlaying() ? music_ : std::string();
}

}  // namespace platform
