/*
 * Plays sounds in small test levels and checks what can be heard: clips tied to animations, sounds
 * started by name, subroom ambience, music, the master volume and the labels on the screen. The
 * fixture enters test_sounds and lets 2.5 seconds pass before a test body runs, so playheads have
 * already moved by then. A test starts an animation or calls SoundSystem, lets time run, and then
 * reads the SoundSource objects of the level. The music source, the information texts and the fade
 * flag are static and outlive a level, so a test that changes them or the level has to reckon with
 * what was left.
 */
#include "presentation/audio/sound_system.h"

#include <filesystem>
#include <fstream>

#include "core/animation/animations_framework.h"
#include "core/player/glimkin.h"
#include "core/scenes/fade_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/platform/application.h"
#include "engine/render/gui.h"
#include "engine/world/frame.h"
#include "presentation/audio/stop_rotating_object.h"
#include "support/cellar_test.h"

namespace {

using testing::ElementsAre;

class SoundSystemTest : public CellarTest {
 protected:
  SoundSystemTest() { Enter("test_sounds"); }

  // The old texts are cleared before the load, so that a report made while the level loads is
  // still there for the test to read. Clearing them afterwards would hide it.
  static void Enter(const std::string& level) {
    SDM_InformationsText::ClearInformations();
    LoadLevel(level);
    RunSeconds(2.5f);
  }
  static SoundSystem& Sounds() { return *Globals::soundSystem; }
  static Ref<SoundSource> Source(std::string_view path) { return World::Get(path)->Get<SoundSource>(); }
  static Ref<AnimationsFramework> Puppet(std::string_view path) { return World::Get(path)->Get<AnimationsFramework>(); }
  // Takes the first ambience entry without a check, so the subroom has to be in the table and to
  // have at least one entry.
  static Ref<SoundSource> Ambience(std::string_view subroom) {
    return Sounds().soundsXML->FindSubroom(subroom)->ss_eviroments[0].audioSource;
  }
};

TEST_F(SoundSystemTest, AHolderOfSoundsIsUprightWheneverItIsRead) {
  const Ref<Object> owner = World::Create("Turned");
  const Ref<Object> holder = World::Create("Sounds", owner);
  holder->Add<StopRotatingObject>();
  // Owner and holder are both mirrored, and the owner is turned as well, so a single frame has to
  // bring back angle and scale together. The scale is compared as the holder's own: it returns to
  // 1 even though the owner stays at -1.
  for (const float turn : {30.f, -75.f}) {
    owner->SetRotation(turn);
    owner->SetLocalScale(Vec2(-1, 1));
    holder->SetLocalScale(Vec2(-1, 1));
    RunFrames(1);
    EXPECT_NEAR(holder->Rotation(), 0, 1e-4f);
    EXPECT_EQ(holder->LocalScale().x, 1);
  }
}

TEST_F(SoundSystemTest, AnEntryWithoutAnObjectDoesNotHoldTheScreenBlack) {
  EXPECT_TRUE(Sounds().IsSoundsLoaded());
  EXPECT_FALSE(FadeManager::FadeInProgress());
  EXPECT_THAT(SDM_InformationsText::text, testing::IsEmpty());
}

TEST_F(SoundSystemTest, ClipsStartRepeatAndStopWithTheirAnimation) {
  const Ref<SoundSource> ding = Source("Clock/Sounds/ding"), tone = Source("Clock/Sounds/tone");
  Puppet("Clock")->Loop("swing");
  EXPECT_TRUE(ding->IsPlaying());
  RunSeconds(0.8f);
  EXPECT_FALSE(ding->IsPlaying());
  // The swing lasts one second. At 0.8 s the short ding is over, and 0.3 s later, at 1.1 s, the
  // loop has come round and started it again. The tone is set to 0 before that turn, so a playhead
  // of 0.3 proves that it ran through; a restart at the turn would leave it near 0.1.
  tone->Seek(0);
  RunSeconds(0.3f);
  EXPECT_TRUE(ding->IsPlaying());
  EXPECT_NEAR(tone->Playhead(), 0.3, 0.01);

  Puppet("Clock")->Once("strike");
  EXPECT_TRUE(ding->IsPlaying());
  EXPECT_FALSE(tone->IsPlaying());

  const Ref<SoundSource> dong = Source("Clock/Sounds/dong");
  EXPECT_TRUE(dong->IsPlaying());
  EXPECT_EQ(dong->output->name, "Sounds_Reverb");
  EXPECT_EQ(dong->maxDistance, 9);
  RunSeconds(0.6f);
  EXPECT_NEAR(dong->object->Position().x, 1, 0.01f);
}

// Two objects are called Twin, one under Left and one under Right. An animation on the right one
// must start the source below it and leave the other silent, so sources cannot be shared by object
// name.
TEST_F(SoundSystemTest, ANamesakeGetsCopiesOfTheClipsByPosition) {
  Puppet("Right/Twin")->Once("swing");
  EXPECT_TRUE(Source("Right/Twin/Sounds/dong")->IsPlaying());
  EXPECT_FALSE(Source("Left/Twin/Sounds/dong")->IsPlaying());
}

TEST_F(SoundSystemTest, AManualSoundKeepsItsDelayLengthAndVolumeAndObeysOnlyIfMarked) {
  // The volume passed in is a factor and not the final value: 0.5 ends as 0.25 on the source. Both
  // sounds are told to stop at once, yet only the hum obeys; the cut runs on and ends by itself
  // between 0.70 and 0.75 s.
  Sounds().PlayManual("cut", World::Get("Clock"), {.volume = 0.5f});
  Sounds().PlayManual("hum");
  Sounds().StopManual("cut");
  Sounds().StopManual("hum");
  EXPECT_FALSE(Sounds().IsPlayingManual("hum"));
  const Ref<SoundSource> cut = Source("Clock/cut/Sounds/late_tone");
  EXPECT_EQ(cut->volume, 0.25f);
  RunSeconds(0.7f);
  EXPECT_NEAR(cut->Playhead(), 1.2, 0.01);
  EXPECT_TRUE(Sounds().IsPlayingManual("cut"));
  RunSeconds(0.05f);
  EXPECT_FALSE(Sounds().IsPlayingManual("cut"));
  EXPECT_THAT(SDM_InformationsText::text,
              ElementsAre("Manual Played: 'cut' at Clock", "Manual Played: 'hum' at AudioListener"));
}

TEST_F(SoundSystemTest, UncertainClipsShareOneDraw) {
  // Plays the entry 1000 times and counts which clips sounded together, joining their names in
  // table order. Each source is stopped after it is read, or a clip from one round would be
  // counted again in the next.
  const auto count = [](SoundSystem::ManualOptions options) {
    std::map<std::string, int> outcomes;
    for (int i = 0; i < 1000; ++i) {
      Sounds().PlayManual("either", nullptr, options);
      std::string heard;
      for (const SS_Clip& clip : Sounds().soundsXML->FindManual("either")->ss_clips) {
        if (clip.IsPlaying()) heard += clip.audioSource->Clip()->name;
        clip.audioSource->Stop();
      }
      ++outcomes[heard];
    }
    return outcomes;
  };
  // The counts are random, so each may stray by less than 60. For 500 of 1000 the standard
  // deviation is about 16, which puts the limit nearly four deviations away and makes a chance
  // failure rare.
  const auto about = [](const char* heard, int times) {
    return testing::Pair(heard, testing::AllOf(testing::Gt(times - 60), testing::Lt(times + 60)));
  };
  // The tone sounds in every round, while one draw picks ding, dong or neither: 300, 500 and 200
  // add up to 1000. Separate draws would also give rounds with ding and dong together. With the
  // probabilities ignored, exactly one of the three clips is heard, each in about a third of the
  // rounds.
  EXPECT_THAT(count({}), ElementsAre(about("dingtone", 300), about("dongtone", 500), about("tone", 200)));
  EXPECT_THAT(count({.ignoreProbability = true}),
              ElementsAre(about("ding", 333), about("dong", 333), about("tone", 333)));
  // The 2000 plays above leave 200 texts, so the list is capped and does not grow with play time.
  EXPECT_EQ(SDM_InformationsText::text.size(), 200);
}

TEST_F(SoundSystemTest, AManualSoundOutlivesTheObjectThatItHungOn) {
  Sounds().PlayManual("hum", World::Get("Clock"));
  World::Get("Clock")->DestroyNow();
  EXPECT_FALSE(Sounds().IsPlayingManual("hum"));
  Sounds().PlayManual("hum");
  RunFrames(2);
  EXPECT_TRUE(Sounds().IsPlayingManual("hum"));
}

TEST_F(SoundSystemTest, WhatIsMissingIsReportedUnlessFadesAreBlocked) {
  std::vector<std::string> reports;
  const Ref<Object> ear = World::Create("Ear");
  // The subscription belongs to a component on this object. It has to survive the change of level
  // below, or the reports of the next level would not reach the vector.
  ear->KeepAcrossLevels();
  SoundSystem::onMissingSound.Add(ear->Add<SoundListener>(),
                                  [&](std::string_view text) { reports.emplace_back(text); });
  Enter("test_sounds_next");
  Sounds().PlayManual("lost");
  Sounds().PlayManual("nope");
  Sounds().StopManual("nope");
  // While the flag is set, a missing sound goes unreported and Item_pick does not start. The flag
  // is static, so it is put back before the checks and cannot leak into a later test.
  FadeManager::blockFadeManager = true;
  Sounds().PlayManual("nope");
  Sounds().PlayManual("Item_pick");
  FadeManager::blockFadeManager = false;

  EXPECT_FALSE(Sounds().IsPlayingManual("Item_pick"));
  EXPECT_THAT(reports, ElementsAre("File 'lost' doesn't exist", "PlayManual: Manual sound doesn't exist: 'nope'",
                                   "StopManual: Manual sound doesn't exist: 'nope'"));
}

TEST_F(SoundSystemTest, EachSubroomHasItsAmbienceAndItsMusicVolume) {
  EXPECT_TRUE(Ambience("Subroom_Main")->IsPlaying());
  EXPECT_FLOAT_EQ(Ambience("Subroom_Main")->volume, 0.6f);
  EXPECT_FALSE(Ambience("Subroom_Closet")->IsPlaying());
  EXPECT_FLOAT_EQ(SoundSystem::music->volume, 0.8f);

  GameSceneManager::StartSceneWithName("Subroom_Closet");
  RunSeconds(4);
  EXPECT_FALSE(Ambience("Subroom_Main")->IsPlaying());
  EXPECT_TRUE(Ambience("Subroom_Closet")->IsPlaying());
  EXPECT_FLOAT_EQ(SoundSystem::music->volume, 0.2f);

  // Silence is checked without running a frame, so a stop with 0 has to take effect within the
  // call.
  Sounds().StopEnviroments(0);
  EXPECT_FALSE(Sounds().IsEnviromentsPlaying());
}

// The level plays the first music that its table names; a subroom with music of its own plays that from its
// beginning, and one that names none keeps what plays.
TEST_F(SoundSystemTest, ASubroomWithMusicOfItsOwnPlaysItFromItsBeginning) {
  const Ref<SoundSource> music = SoundSystem::music;
  EXPECT_EQ(music->Clip()->name, "Glimkin_theme");
  GameSceneManager::StartSceneWithName("Subroom_Garden");
  RunSeconds(2.5f);
  EXPECT_EQ(SoundSystem::music, music);
  EXPECT_EQ(music->Clip()->name, "late_tone");
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_LT(music->Playhead(), 2);
  EXPECT_FLOAT_EQ(music->volume, 0.6f);

  // The closet names no music, so late_tone plays on and just its volume changes, from 0.6 to 0.2.
  // Going back to the main subroom brings its own theme again.
  GameSceneManager::StartSceneWithName("Subroom_Closet");
  RunSeconds(3);
  EXPECT_EQ(music->Clip()->name, "late_tone");
  EXPECT_FLOAT_EQ(music->volume, 0.2f);
  GameSceneManager::StartSceneWithName("Subroom_Main");
  RunSeconds(3);
  EXPECT_EQ(music->Clip()->name, "Glimkin_theme");
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SoundSystemTest, RampsOfMusicAndAmbienceTakeTurns) {
  // Four ramps of one second are asked for in the same frame, two for the music and two for the
  // ambience. The calls order their last arguments differently: the music takes time and then
  // volume, the ambience volume and then time.
  for (const float volume : {0.f, 1.f}) {
    Sounds().ChangeMusicVolume("Subroom_Main", 1, volume);
    Sounds().ChangeEnviromentVolume("Subroom_Main", volume, 1);
  }
  // At 0.5 s the first ramps are halfway down, the music from 0.8 to 0.4 and the ambience from 0.6
  // to 0.3. At 1.5 s the second ramps are halfway from 0 to 1. Ramps running side by side would
  // not pass through these values.
  RunSeconds(0.5f);
  EXPECT_NEAR(SoundSystem::music->volume, 0.4f, 0.03f);
  EXPECT_NEAR(Ambience("Subroom_Main")->volume, 0.3f, 0.03f);
  RunSeconds(1);
  EXPECT_NEAR(SoundSystem::music->volume, 0.5f, 0.05f);
  EXPECT_NEAR(Ambience("Subroom_Main")->volume, 0.5f, 0.05f);
}

TEST_F(SoundSystemTest, MusicRunsOnIntoALevelThatNamesItAndStopsInOneThatHasNone) {
  const Ref<SoundSource> ambience = Ambience("Subroom_Main");
  Globals::LoadLevel("test_sounds_next");
  RunSeconds(3);
  EXPECT_TRUE(SoundSystem::music->IsPlaying());
  // About 2.5 s went by in the first level and 3 s in this one. A playhead beyond 5 therefore
  // shows that the clip was not restarted by the change of level.
  EXPECT_GT(SoundSystem::music->Playhead(), 5);
  EXPECT_FLOAT_EQ(SoundSystem::music->volume, 0.5f);
  EXPECT_FALSE(ambience);

  Globals::LoadLevel("test_yard");
  RunSeconds(3);
  EXPECT_FALSE(SoundSystem::music->IsPlaying());
}

TEST_F(SoundSystemTest, TheMasterVolumeFollowsAQuarterSine) {
  Sounds().ChangeAudioListenerVolume(0, 0);
  EXPECT_EQ(Audio::listenerVolume, 0);
  Sounds().ChangeAudioListenerVolume(3, 1);
  RunSeconds(1);
  // One of three seconds is a third of the quarter wave, and the sine of 30 degrees is 0.5. The
  // full level is 0.5 here, which gives 0.25; a straight ramp would be at about 0.17.
  EXPECT_NEAR(Audio::listenerVolume, 0.5f * 0.5f, 0.01f);
  RunSeconds(2.1f);
  EXPECT_EQ(Audio::listenerVolume, 0.5f);
}

TEST_F(SoundSystemTest, TheProtagonistSoundsFromHisHeadWhereTheListenerIsAlsoAfterARestore) {
  Enter("test_cellar");
  Globals::SaveGame("Heard");
  RunSeconds(1);
  Globals::LoadLevel("test_cellar");
  RunSeconds(3);
  // Without this the rest could pass on a freshly loaded level and would say nothing about a
  // restored one.
  ASSERT_EQ(Globals::lastSaveName, "Heard");

  const Ref<Object> head = Globals::glimkin->GetHeadHelper();
  EXPECT_TRUE(Globals::musicObject->IsWithin(head));
  Globals::glimkin->animations->Once("dream_reverse");
  EXPECT_TRUE(head->Child("Sounds/dream_end")->Get<SoundSource>()->IsPlaying());
  Sounds().PlayManual("walk_floor", head);
  EXPECT_TRUE(Sounds().IsPlayingManual("walk_floor"));
}

TEST_F(SoundSystemTest, TheOverlayLabelsWhatStartsAndKeepsItsLabelsOnTheScreen) {
  const auto shown = [] {
    std::map<std::string, Vec2> places;
    Frame::Run([&] {
      for (const Gui::Element& element : Gui::Elements()) places[element.text] = element.area.Center();
    });
    return places;
  };
  Puppet("Clock")->Loop("swing");
  EXPECT_TRUE(shown().empty());

  // The designer turns it on with a file named "sdm" where the game is started.
  const std::filesystem::path started = std::filesystem::current_path();
  // The working directory belongs to the whole process. It is moved just for the time in which the
  // level is entered, and put back before anything else runs.
  std::filesystem::current_path(Application::DataFolder());
  std::ofstream("sdm").close();
  Enter("test_sounds");
  std::filesystem::current_path(started);
  // The clock is moved far down, yet its labels must stay on the screen, 720 high here: the
  // animation's label is centred at 695 and the clip's label 14 higher, at 681.
  World::Get("Clock")->SetY(-9);
  Puppet("Clock")->Loop("swing");
  Sounds().PlayManual("hum");
  const std::map<std::string, Vec2> labels = shown();
  EXPECT_TRUE(labels.contains("Manual Played: 'hum' at AudioListener"));
  EXPECT_NEAR(labels.at("<Clock>\n[0] swing' [1s0ms] (loop)").y, 720 - 25, 1);
  EXPECT_NEAR(labels.at("Clock: 'tone'").y, 720 - 25 - 14, 1);

  Puppet("Clock")->Once("strike");
  RunSeconds(3);
  EXPECT_EQ(shown().size(), 1);
}

}  // namespace
