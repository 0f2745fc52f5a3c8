#pragma once

#include <string>
#include <vector>

#include "chapters/chapter.h"

// The brass valve in the grandfather's back. While he sleeps it is on; the dog turns it off, his jaw drops open, and
// a tap on him then carries the head inside.
class item_5_05B_GrandpaKnob : public AItem {
 public:
  enum class State { Decoy, Disabled, WaitToSleep, TurnOn, TurnOff };

  // The grandfather's wrapper, which the knob opens his mouth with.
  Ref<AnimationsFramework> grandpaAnimations;

  void AwakeItem() override;
  void RegisterItem() override;
  // The side of his back that the dog can reach: the opposite one once he stands far enough to the left.
  Ref<Object> GetStandHelper() override;

  void OnTarget();
  // His fall into sleep turns it on, and so does the restore that puts him to sleep: a checkpoint that is loading
  // does not keep it off then, or it would never come on again.
  void TurnOnBySleep();
  // Plays the present state's look again. Nothing calls it.
  void Restore();

  void Decoy_Enter();
  void Disabled_Enter();
  void WaitToSleep_Enter();
  Sequence TurnOn_Enter();
  Sequence TurnOff_Enter();

 protected:
  // The grandfather's restore puts it where it has to be.
  bool ReentersRestoredState() const override { return false; }

 private:
  // When he bursts it goes with him.
  void OnLogic();

  bool turnedOnBySleep_ = false;
};

// A way into his body that only switches to the inside when he gets there. The level places none.
class item_5_05B_GrandpaInside : public AItem {
 public:
  void AwakeItem() override {}
  void RegisterItem() override;

 private:
  Sequence TargetSequence();
};

// A ball of fire in a pool, flying straight from where it was launched and growing as it goes, until it leaves the
// room. It hits nothing.
class mono_5_05B_FireballParticle : public Component {
 public:
  static constexpr float kSpeed = 16;
  static constexpr float kGrowth = 0.8f;
  static constexpr float kTop = 13.2f;
  static constexpr float kSide = 18;

  Ref<AnimationsFramework> animations;
  Ref<Renderer> meshRenderer;
  Ref<Renderer> lightRenderer;
  Ref<Component> lightSprite;
  Vec3 startPosition{}, offset{}, direction{}, rotation{};
  float speedRotation = 0;
  Vec3 scale{};
  float time = 0;

  void OnCreate() override;
  void OnFrame() override;
  // From `start`, `angle` degrees from the right, wobbling with the time of the game by up to 35 degrees.
  void SetStartPosition(Vec3 start, float angle);
  bool IsUse() const;

 private:
  void Retire();
};

class mono_5_05B_FireballParticleManager : public Component {
 public:
  static constexpr int kPoolSize = 120;
  static constexpr char kPrefab[] = "Prefabs/5_05B_PossessedGrandpa/FireballParticle";

  std::string fireballPrefab = kPrefab;
  std::vector<Ref<mono_5_05B_FireballParticle>> fireballs;

  void OnCreate() override;
  // The first that is not flying, or none.
  Ref<mono_5_05B_FireballParticle> GetFireball() const;
};

// What he might do with his moustaches and his fireballs, in four rounds of rising danger. Nothing plays them.
class mono_5_05B_GrandpaAttackPatterns : public Component {
 public:
  // One step: one or two animations to play together, a pause in seconds written out ("3.0"), or "-".
  struct Attack {
    std::vector<std::string> subAttack;
  };
  struct Pattern {
    std::vector<Attack> subAttacksList;
  };

  static inline NameMap<std::vector<int>> animsToAreas;
  static inline std::vector<Pattern> patterns;

  int patternIdx = 0;

  void OnCreate() override;
  int GetCurrentPatternIndex() const { return patternIdx; }
  const Pattern& GetActualPattern() const { return patterns.at(static_cast<std::size_t>(patternIdx)); }
  int GetAnimToTrackMapping(std::string_view name) const { return animsToAreas[name].front(); }
  // To the next round; true when that wraps round to the first.
  bool PatternLevelUp();
};
