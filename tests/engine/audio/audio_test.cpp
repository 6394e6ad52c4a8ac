// The engine's audio: effects counted per frame in every run, played only through an output,
// each switch on its own, music kept while muted, unknown names refused with one error.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "support/runtime_fixture.h"

namespace {

// An output that writes down what it is asked.
class RecordingOutput final : public engine::AudioOutput {
 public:
  // Answers from what AddClip has stored, so a clip once handed over counts as known from then on.
  bool HasClip(const std::string& name) const override { return clips.count(name) != 0; }
  void AddClip(const std::string& name, const engine::SoundClip&) override { clips.insert(name); }
  // Effects and music share one list of calls with a word in front, so tests can check their order
  // as well as their names. The float is left out of the record.
  void PlayEffect(const std::string& name, float) override { calls.push_back("effect " + name); }
  void PlayMusic(const std::string& name, float) override { calls.push_back("music " + name); }
  void StopMusic() override { calls.push_back("stop"); }

  std::set<std::string> clips;
  std::vector<std::string> calls;
};

// Points the resources at the project's own assets so that names such as "cash" find real sound
// files. The root, the output and the vibrator outlive a test, so TearDown puts the root back and
// clears the other two before the base class is torn down.
class AudioTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    savedRoot = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(IF_SOURCE_DIR) + "/assets/Resources");
  }
  void TearDown() override {
    engine::Audio::UseOutput(nullptr);
    engine::Audio::UseVibrator(nullptr);
    engine::Resources::SetRoot(savedRoot);
    RuntimeTest::TearDown();
  }
  static engine::Audio& Audio() { return engine::Audio::Current(); }

  std::filesystem::path savedRoot;
};

TEST_F(AudioTest, EffectsAreCountedInTheirFrameOnlyAndPlayedWhereThereIsAnOutput) {
  Audio().PlayEffect("cash");  // no output: nothing plays, the frame still hears it
  Audio().PlayEffect("pick_up");
  EXPECT_EQ(Audio().SoundsThisFrame(), (std::vector<std::string>{"cash", "pick_up"}));
  // One frame later the list is empty again, although nobody cleared it by hand.
  Frames(1);
  EXPECT_TRUE(Audio().SoundsThisFrame().empty());

  auto output = std::make_shared<RecordingOutput>();
  engine::Audio::UseOutput(output);
  Audio().PlayEffect("cash");
  Audio().PlayEffect("cash");
  EXPECT_EQ(output->calls, (std::vector<std::string>{"effect cash", "effect cash"}));
  EXPECT_EQ(output->clips, (std::set<std::string>{"cash"}));  // read once, handed over once
}

TEST_F(AudioTest, MutedEffectsAreNeitherPlayedNorCountedNorFelt) {
  auto output = std::make_shared<RecordingOutput>();
  engine::Audio::UseOutput(output);
  int pulses = 0;
  engine::Audio::UseVibrator([&pulses](int) { ++pulses; });
  Audio().SetEffectsMuted(true);
  Audio().PlayEffect("cash");
  Audio().Vibrate(30);
  EXPECT_TRUE(Audio().SoundsThisFrame().empty());
  EXPECT_TRUE(output->calls.empty());
  EXPECT_EQ(pulses, 0);
  Audio().SetEffectsMuted(false);
  Audio().PlayEffect("cash");
  Audio().Vibrate(30);
  // Still the same frame, so a single entry shows that the muted effect was dropped and not merely
  // held back.
  EXPECT_EQ(Audio().SoundsThisFrame(), std::vector<std::string>{"cash"});
  EXPECT_EQ(pulses, 1);
}

TEST_F(AudioTest, MutedMusicIsKeptAndStartsAgainWhenUnmuted) {
  auto output = std::make_shared<RecordingOutput>();
  engine::Audio::UseOutput(output);
  Audio().SetMusicMuted(true);
  Audio().PlayMusic("music");
  // Muting holds back the sound but not the choice of track, which is how unmuting knows what to
  // start.
  EXPECT_EQ(Audio().Music(), "music");
  EXPECT_TRUE(output->calls.empty());
  Audio().SetMusicMuted(false);
  Audio().SetMusicMuted(true);
  Audio().SetMusicMuted(true);  // no change, no call
  // "music music" is the call's word followed by the clip's name. Unmuting started the track, the
  // first mute stopped it, and the repeated mute added nothing.
  EXPECT_EQ(output->calls, (std::vector<std::string>{"music music", "stop"}));
  Audio().SetEffectsMuted(true);  // the effects' switch leaves the music alone
  EXPECT_EQ(output->calls.size(), 2u);
}

TEST_F(AudioTest, AnUnknownSoundLogsOneErrorAndIsNotCounted) {
  Audio().PlayEffect("no_such_sound");
  Audio().PlayEffect("no_such_sound");
  EXPECT_TRUE(Audio().SoundsThisFrame().empty());
  const auto errors = log.Messages(engine::LogType::Error);
  // Two plays give one error: an unknown name is reported the first time only, so an effect
  // repeated during play cannot flood the log.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("sound \"no_such_sound\": "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("no_such_sound.wav: cannot be read"), std::string::npos) << errors[0];
}

}  // namespace
