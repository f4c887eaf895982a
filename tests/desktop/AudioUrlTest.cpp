/*
 * The tests cover opening addresses, choosing the data folder and playing audio on the desktop.
 * Addresses go to a recording callback in place of a real process, and the folder test changes
 * environment variables and puts them back. Sounds reach the audio object either by direct
 * registration or through a future that it is handed first and that TakeReadySounds collects
 * later; music may be asked for before that point.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <vector>

#include "platform/desktop/DataFolder.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/UrlOpener.h"
#include "scene/content/ContentLibrary.h"

TEST(UrlOpener, OpensOnlyWebAndMailAddressesWithoutAShell) {
    std::vector<std::vector<std::string>> spawned;
    // The callback stands in for starting a process: it keeps the argument list and reports
    // success, so no browser opens.
    platform::UrlOpener opener([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return true;
    });
    // Besides the empty text and other schemes, two web addresses are refused: one holds a line
    // break and one has nothing after the slashes.
    const char* refused[] = {"",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "ftp://x.org",
                             "https://x.org/\n; rm -rf /",
                             "http://"};
    for (const char* url : refused) {
        EXPECT_FALSE(opener.Open(url)) << url;
    }
    // A refusal has to come before the callback is reached, not merely return false afterwards.
    EXPECT_TRUE(spawned.empty());
    // The characters a shell would act on, such as & and $(id), must arrive unchanged inside one
    // argument. The upper-case MAILTO below shows that the scheme is matched regardless of case.
    EXPECT_TRUE(opener.Open("https://example.com/a?b=1&c=$(id)"));
    EXPECT_TRUE(opener.Open("MAILTO:help@example.com"));
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0],
              (std::vector<std::string>{"xdg-open", "https://example.com/a?b=1&c=$(id)"}));
}

TEST(DataFolder, OverrideThenXdgThenHome) {
    // The values are copied into strings because a later setenv may invalidate the pointer that
    // getenv returned.
    const std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/x/data", 1);
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(platform::ResolveDataFolder("/mine"), "/mine");
    EXPECT_EQ(platform::ResolveDataFolder(), "/x/data/lapdogs");
    // A relative XDG_DATA_HOME counts as unset, so the result falls back to the folder under HOME.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(platform::ResolveDataFolder(), "/home/p/.local/share/lapdogs");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(platform::ResolveDataFolder(), "/home/p/.local/share/lapdogs");
    // An empty saved value is taken as unset, so the variable is removed and not set to empty
    // text.
    oldXdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    setenv("HOME", oldHome.c_str(), 1);
}

TEST(SdlAudio, PlaysGeneratedSoundsAndSwitchesMusic) {
    // ctest runs this with the dummy driver; without one the fallback must pick it itself.
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.Ok());
    for (auto& s : content::GenerateSounds()) {
        audio.RegisterSound(s.name, std::move(s.sound));
    }
    audio.PlayEffect("effectMerge");
    // An unknown name has no result to check; the call just has to return and leave the audio
    // usable.
    audio.PlayEffect("no such sound");
    audio.PlayMusic("bgm");
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), "bgm");
    // Switching tracks needs no StopMusic in between.
    audio.PlayMusic("bgmSpeed");
    EXPECT_EQ(audio.CurrentMusic(), "bgmSpeed");
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), "");
}

TEST(SdlAudio, FallsBackToTheDummyDriverWhenTheDeviceFails) {
    // This must be set before the audio object is built, as the driver is chosen when the device
    // opens.
    setenv("SDL_AUDIODRIVER", "alsa_that_does_not_exist", 1);
    platform::SdlAudio audio;
    EXPECT_TRUE(audio.Ok());
    EXPECT_EQ(audio.Driver(), "dummy");
    // Left in place, the bad name would be met by audio objects made later in this process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SdlAudio, SoundsMadeOnAnotherThreadArriveWithoutWaitingAndStartTheMusicAskedFor) {
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.Ok());
    std::promise<std::vector<platform::SdlAudio::NamedSound>> made;
    audio.RegisterWhenReady(made.get_future());
    // The promise is still unfulfilled, so this must return false at once; waiting here would hang
    // the test, as the value is set further down on the same thread.
    EXPECT_FALSE(audio.TakeReadySounds());
    audio.PlayEffect("effectMerge");  // skipped: not there yet
    audio.PlayMusic("bgm");
    // Playing here means that music has been asked for, even though no sound has been delivered
    // yet.
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), "bgm");

    std::vector<platform::SdlAudio::NamedSound> sounds;
    for (auto& s : content::GenerateSounds()) {
        sounds.push_back({s.name, std::move(s.sound)});
    }
    made.set_value(std::move(sounds));
    // True marks the call that takes the delivery. The earlier request for "bgm" is still in
    // force, so PlayMusic is not called again.
    EXPECT_TRUE(audio.TakeReadySounds());
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), "bgm");
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.PlayMusic("bgmSpeed");
    EXPECT_EQ(audio.CurrentMusic(), "bgmSpeed");
}

/// The device opens on another thread; the music is asked for before the sounds are there,
/// whether the device is still opening or already open by then.
class SoundsLater : public ::testing::TestWithParam<bool> {};

TEST_P(SoundsLater, TheMusicAskedForMeanwhilePlaysOnceTheSoundsAreThere) {
    platform::SdlAudio audio{platform::SdlAudio::OpenLater{}};
    // With true, Ok is asked first so that the device is open before the music request; with false
    // the request may come while it is still opening.
    if (GetParam()) {
        ASSERT_TRUE(audio.Ok());
    }
    audio.PlayEffect("effectMerge");  // skipped while nothing is there
    audio.PlayMusic("bgm");
    EXPECT_EQ(audio.CurrentMusic(), "bgm");
    std::vector<platform::SdlAudio::NamedSound> sounds;
    for (auto& s : content::GenerateSounds()) {
        sounds.push_back({s.name, std::move(s.sound)});
    }
    std::promise<std::vector<platform::SdlAudio::NamedSound>> made;
    // The value is set before the future is handed over, so it is ready at once and the first
    // TakeReadySounds can be expected to succeed.
    made.set_value(std::move(sounds));
    audio.RegisterWhenReady(made.get_future());
    // By here the device has to be open in both variants, before the sounds are taken.
    ASSERT_TRUE(audio.Ok());
    EXPECT_TRUE(audio.TakeReadySounds());
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), "bgm");
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
}

INSTANTIATE_TEST_SUITE_P(SdlAudio, SoundsLater, ::testing::Values(false, true),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ from one another.
                             return std::string(info.param ? "DeviceAlreadyOpen" : "DeviceOpening");
                         });
