#pragma once

#include "engine/world/component.h"
#include "save/level_data.h"
#include "save/level_serializer.h"

// Carries out one restore, on an object of its own, and hides the level behind a black cover meanwhile.
class LevelLoader : public Component {
 public:
  // `spent` is what reading the snapshot has taken.
  static void Start(LevelData data, const LoadOptions& options, LevelSerializer::Milliseconds spent);

  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  Sequence Restore(LevelData data, LoadOptions options, LevelSerializer::Milliseconds spent);
  void Finish();

  bool showGUI = true;
  bool _loading = true;
  float _alpha = 1;
};
