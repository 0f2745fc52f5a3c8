#pragma once

#include "chapters/chapter.h"

// The glasshouse at night, seen from the size of a beetle. His glowing head drops out of a drain pipe into a hanging
// pot; below it a spider walks the soil, and at the far end a skullberry sleeps in its pot. The head takes the
// spider's body, which walks the soil and climbs the panes, and the full watering can kills the skullberry at last.

// The main subroom: the opening in which the head drops out of the pipe, its restore, and the final sequence.
class scene_4_04B_Skullberry : public CoveredMainScene {
 public:
  // The spider-bodied protagonist, "GlimkinSpider_4_04B", which the spider's death makes him.
  Ref<Glimkin> glimkinSpider;
  // What the rolling head rolls on and taps, and the lines that the spider body jumps between: one set is on.
  Ref<Object> rollColliders, jumpColliders;
  Ref<AnimationsFramework> pipeAnimations;

  void AwakeScene() override;
  void BeginToFadeIn() override;
  void OnDeserialized() override;

  // Started, input-locked, by the full watering can used on the skullberry.
  Sequence FinalSequenceCoroutine();

 private:
  Sequence StartSequenceCoroutine();
  void SpawnGlimkinEvent();
  Sequence SpawnGlimkinSequenceCoroutine();
};
