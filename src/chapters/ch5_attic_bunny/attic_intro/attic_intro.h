#pragma once

#include <array>

#include "chapters/chapter.h"

// The two of them are only puppets here: the subroom plays them.
class item_5_00C_Glimkin : public AItem {};

class item_5_00C_Devirez : public AItem {};

class scene_5_00C_Main : public SubGameScene {
 public:
  Ref<item_5_00C_Glimkin> gk;
  Ref<item_5_00C_Devirez> devirez;
  // What the speech bubble shows: the grandfather, then the way home.
  std::array<Ref<Object>, 2> hints{};

  void OnStart() override;
  void BeginToFadeIn() override;
  void FadeInCompleted() override;
  void Logic() override {}

  // The bubble's own callbacks, which fill its picture themselves.
  void ActionHintFadeIn(Ref<Object> hint, const std::shared_ptr<const Sprite>& sprite, float time);
  void ActionHintFadeOut(Ref<Object> hint, float time);

 private:
  void ShowDog(bool shown) const;
  Sequence PlayIntroSequenceCoroutine();
  Sequence ActionHintFadeInSequencecoroutine();
};

class scene_5_00C_A_AtticIntro : public SubGameScene {
 public:
  // The screen stays black a while before the flight fades in.
  void BeginToFadeIn() override;
  void Logic() override {}

  void LoadNextScene();

 private:
  Sequence PlayIntroSequenceCoroutine();
};

// The flight home over the roofs: the dog carries his head, the stars twinkle and the moths trail after them. The
// wings beat until the animation says they glide.
class item_5_00C_A_BackgroundActor : public AItem {
 public:
  bool wingsMixOn = true;

  void RegisterItem() override;
  Sequence StartIntroCoroutine();

 private:
  void StopWingsMix();
  void EndOfScene() const;
};
