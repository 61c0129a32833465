/*
 * Checks the audio engine with two back ends: a silent one that records each request as an event,
 * and a device mixer run on SDL's dummy driver. Recorder tests call the engine and then compare
 * the events with what was asked. The engine is one shared instance, so the fixture destroys it
 * around a test, points the file search at the test data and sets the clock by hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/platform/FileUtils.h"

using namespace engine;
using Kind = RecordingAudioBackend::Kind;

namespace {

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->setSearchPaths({LUMORA_TEST_DATA_DIR "/"});
    // Drops the volumes, playing state and events of an earlier test; the next getInstance builds
    // a new engine.
    AudioEngine::destroyInstance();
    // A hand-set time makes the recorded milliseconds exact.
    Clock::setNowMilliseconds(1'700'000'000'000);
  }
  void TearDown() override {
    AudioEngine::destroyInstance();
    Clock::useSystemTime();
    FileUtils::getInstance()->setSearchPaths(saved_);
  }
  std::vector<std::string> saved_;
};

TEST_F(AudioEngineTest, RecordsWhichFilePlayedWhenAndAtWhichVolume) {
  AudioEngine* audio = AudioEngine::getInstance();
  RecordingAudioBackend* rec = audio->getRecording();
  ASSERT_NE(rec, nullptr) << "silent recording back end by default";

  audio->setEffectsVolume(0.5f);
  unsigned first = audio->playEffect("tone.wav");
  Clock::advanceMilliseconds(250);
  unsigned second = audio->playEffect("tone.wav", true);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);

  auto plays = rec->eventsOf(Kind::PlayEffect);
  ASSERT_EQ(plays.size(), 2u);
  // The event holds the resolved path, not the short name that was asked for.
  EXPECT_EQ(plays[0].path, LUMORA_TEST_DATA_DIR "/tone.wav");
  EXPECT_EQ(plays[0].milliseconds, 1'700'000'000'000);
  EXPECT_EQ(plays[1].milliseconds, 1'700'000'000'250);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
  EXPECT_TRUE(plays[1].loop);

  audio->stopEffect(second);
  audio->stopAllEffects();
  // at(0) throws when the event is missing, where plain indexing would be undefined.
  EXPECT_EQ(rec->eventsOf(Kind::StopEffect).at(0).effectId, second);
  EXPECT_EQ(rec->eventsOf(Kind::StopAllEffects).size(), 1u);
}

TEST_F(AudioEngineTest, MusicPauseResumeStopFollowTheCurrentTrack) {
  AudioEngine* audio = AudioEngine::getInstance();
  RecordingAudioBackend* rec = audio->getRecording();
  audio->pauseBackgroundMusic();  // nothing playing: nothing to pause
  audio->playBackgroundMusic("tone.wav", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(audio->getBackgroundMusicFile(), "tone.wav");
  audio->pauseBackgroundMusic();
  // A repeated pause must leave no second event in the list checked below.
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();  // stopped music does not come back

  std::vector<Kind> kinds;
  for (const auto& e : rec->events()) kinds.push_back(e.kind);
  // Comparing the whole list shows that the three calls without effect, the first pause, the
  // repeated pause and the last resume, never reached the recorder.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PlayMusic, Kind::PauseMusic, Kind::ResumeMusic, Kind::StopMusic}));
  EXPECT_TRUE(rec->events()[0].loop);
}

TEST_F(AudioEngineTest, VolumesAreClampedToZeroToOne) {
  AudioEngine* audio = AudioEngine::getInstance();
  // The in-range pair has to stay last: it leaves the music volume at 0.25, which the PlayMusic
  // event below must carry.
  for (auto [asked, kept] : {std::pair{100.0f, 1.0f}, {-3.0f, 0.0f}, {0.25f, 0.25f}}) {
    audio->setBackgroundMusicVolume(asked);
    audio->setEffectsVolume(asked);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), kept);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), kept);
  }
  audio->playBackgroundMusic("tone.wav");
  EXPECT_FLOAT_EQ(audio->getRecording()->eventsOf(Kind::PlayMusic).at(0).volume, 0.25f);
}

TEST_F(AudioEngineTest, MissingSoundIsNotedAndTheGameGoesOn) {
  ConsoleCapture console;
  AudioEngine* audio = AudioEngine::getInstance();
  audio->playEffect("sounds/absent.mp3");
  EXPECT_TRUE(console.contains("sounds/absent.mp3"));
  // A name that is not found is recorded as it was given.
  EXPECT_EQ(audio->getRecording()->eventsOf(Kind::PlayEffect).at(0).path, "sounds/absent.mp3");
  EXPECT_EQ(audio->playEffect(""), 0u);
}

// SDL's dummy driver mixes without hardware, so the real back end runs on any machine.
class MixerTest : public AudioEngineTest {
 protected:
  void SetUp() override {
    AudioEngineTest::SetUp();
    // SDL reads this variable when its audio starts, so it has to be set before useDevice. The 1
    // replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    // The engine, with any device it opened, goes before the variable is removed.
    AudioEngineTest::TearDown();
    unsetenv("SDL_AUDIODRIVER");
  }
};

TEST_F(MixerTest, DevicePlaysMusicAndEffectsAndRefusesBrokenFiles) {
  ConsoleCapture console;
  AudioEngine* audio = AudioEngine::getInstance();
  ASSERT_TRUE(audio->useDevice());
  // The device replaces the recorder, so the rest can only be judged by state and return values.
  EXPECT_EQ(audio->getRecording(), nullptr);

  audio->playBackgroundMusic("tone.wav", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());

  // Looped, so the effect cannot run out before it is stopped.
  unsigned id = audio->playEffect("tone.wav", true);
  EXPECT_NE(id, 0u);
  audio->stopEffect(id);
  // On the device a damaged file and a missing one both give id 0, and damaged music leaves
  // nothing playing.
  EXPECT_EQ(audio->playEffect("broken.wav"), 0u);
  EXPECT_EQ(audio->playEffect("absent.wav"), 0u);
  audio->playBackgroundMusic("broken.wav");
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(console.contains("broken.wav"));
}

TEST_F(MixerTest, WithoutADeviceTheEngineStaysSilentAndRecording) {
  // Overrides the dummy driver chosen in SetUp, so opening the device fails.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ConsoleCapture console;
  AudioEngine* audio = AudioEngine::getInstance();
  EXPECT_FALSE(audio->useDevice());
  // The recorder must survive the failed switch and go on taking events.
  ASSERT_NE(audio->getRecording(), nullptr);
  audio->playEffect("tone.wav");
  EXPECT_EQ(audio->getRecording()->eventsOf(Kind::PlayEffect).size(), 1u);
}

}  // namespace
