#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/name_map.h"
#include "engine/world/delegate.h"
#include "engine/world/object.h"

class SoundSource;
class BoneFollower;
class BrightnessContrastGamma;
class BubbleManager;
class Glimkin;
class SoundSystem;

// What every part of the game reaches for. It outlives levels; references into a level that is gone read as empty.
class Globals {
 public:
  static inline Ref<Glimkin> glimkin;
  static inline Ref<Glimkin> devirez;
  static inline Ref<BubbleManager> bubblesManager;
  static inline Ref<SoundSystem> soundSystem;
  static inline Ref<Object> managers;
  static inline Ref<Object> ambientObject;
  // Carries the listener, the music and the ambiences from level to level.
  static inline Ref<Object> musicObject;

  // Levels

  // Editions that are not sold through this store begin with a sign-in level.
  static inline bool vendra = true;
  static int GetLevelOffset() { return vendra ? 0 : 1; }

  // Leaves at the end of the frame, through the loading level and without a fade.
  static void LoadLevel(std::string loadedLevelName);
  // Raised by LoadLevel, for class-wide state that must not reach the next level.
  static Delegate<>& OnLevelLeft();

  static void SaveCurrentLevelName();
  // The level to continue, in lower case; empty when the preference names none.
  static std::string GetSavedLevelName();

  // Checkpoints

  static constexpr int VERSION = 15;
  static constexpr char kAlwaysSave[] = "GlimkinAlwaysSave";
  // Of the checkpoint loaded last in this level.
  static inline std::string lastSaveName;

  // A name is saved once in a level. One that contains kAlwaysSave is saved unless it is the newest already.
  static void SaveGame(const std::string& saveName = kAlwaysSave);
  // Saves in the first later frame in which no block is held.
  static void SaveGameWithBlocker(Ref<Component> mb, std::string saveName = kAlwaysSave);
  static bool BlockSave() { return blockSaveReferenceCount != 0; }
  // True takes one more block and false gives one back, as the end of every fade-in does.
  static void SetBlockSave(bool block);
  // A level's blocks go with it, though what held them may have ended without giving them back.
  static void ResetBlockSave() { blockSaveReferenceCount = 0; }
  // Restores the level's checkpoint, if it has one that can be read.
  static bool LoadGame();
  // An empty name means the loaded level.
  static void DeleteSaveGamesFromLevel(std::string_view level = {});
  // Both forget every checkpoint and preference; the second then starts the game anew.
  static void ForgetEverything();
  static void DeleteSaveGames();
  // The preference that holds which of a level's checkpoints to load next: 0 is the newest and -1 none.
  static std::string SavedGameKey(std::string_view level);

  // Achievements

  static inline int larvaeKilledCounter = 0;
  static inline NameMap<bool> deathsDictionary;

  static void SetAchievement(const std::string& name);
  static void AchievementLarvaKilledCounterIncrease();
  static void AchievementDeathRegister(std::string_view deathAnimName);
  static void LoginToGameService();
  // "death_a:True|death_b:True|"
  static std::string SerializeDictionaryToString(const NameMap<bool>& dictionary);
  static NameMap<bool> UnSerializeDictionaryFromString(std::string_view serializedDict);

  // Volume and look

  // Within 0..1, whatever is stored.
  static float VolumeSetting();
  // The player's setting times the game's own factor, which is what the setter takes.
  static float AudioVolume();
  static void SetAudioVolume(float factor);
  static inline float _audioVolume = 0;

  static inline Ref<BrightnessContrastGamma> bcg;
  static inline float greenBrightness = 0, greenContrast = 0;
  static inline float greenRedCoeff = 0, greenGreenCoeff = 0, greenBlueCoeff = 0;

  // Takes the effect's present values for the normal look, which SetCameraGreen brings back.
  static void RememberNormalLook(Ref<BrightnessContrastGamma> effect);
  static void SetCameraRed();
  static void SetCameraGreen();
  static float CalculateBrightnessIOS(float gamma) { return (gamma - 1) * 100 + greenBrightness; }

  // Helpers

  // Runs `seq` on `mb` with input locked, until the end of the frame in which it ends or until it is stopped.
  static SequenceHandle StartCoroutineWithCursorManagement(
      Ref<Component> mb, Sequence seq, std::source_location where = std::source_location::current());

  // Move `p` within 0..1 by the share of `time` that has passed, by default one frame, and tell whether it is at its
  // end.
  static bool IncrementProgress(float& p, float time, std::optional<float> deltaTime = {});
  static bool DecrementProgress(float& p, float time, std::optional<float> deltaTime = {});
  // One frame's approach to the target, which is never passed.
  static float FloatInterpolation(float value, float target, float speed);
  static Vec2 Vector2Interpolation(Vec2 value, Vec2 target, float speed);
  static Vec3 Vector3Interpolation(Vec3 value, Vec3 target, float speed);

  static Sequence MusicChangeVolume(Ref<SoundSource> source, float vol, float time);
  static Sequence ChangeLocalPositionToZero(Ref<Object> go, float time);

  // Empty for no parent.
  static NameMap<Ref<Object>> GetChildrenFrom(Ref<Object> parent);
  static Ref<Object> SearchHierarchyForBone(Ref<Object> current, std::string_view name);
  // Binds the object's bone follower, which is added when missing, and leaves it disabled.
  static Ref<BoneFollower> UpdateBoneFollower(Ref<Object> go, std::string skeletonAnimatioName, std::string bone,
                                              bool followZ = true);
  // From the protagonist's head to his feet, times `dir`.
  static Vec3 RelativeToPivotOffset(float dir);

  // Takes points with or without depth, and ignores it.
  static float Vector3DistanceXY(Vec2 a, Vec2 b) { return glm::distance(a, b); }
  static Vec3 Vector3WithX(Vec3 v, float x) { return {x, v.y, v.z}; }
  static Vec3 Vector3WithY(Vec3 v, float y) { return {v.x, y, v.z}; }
  static Vec3 Vector3WithZ(Vec3 v, float z) { return {v.x, v.y, z}; }
  static Vec3 Vector3WithXY(Vec3 v, float x, float y) { return {x, y, v.z}; }
  static Vec3 FlipVectorX(Vec3 v) { return {-v.x, v.y, v.z}; }

 private:
  static void LoadAchievementProgress();

  static inline int blockSaveReferenceCount = 0;
};
