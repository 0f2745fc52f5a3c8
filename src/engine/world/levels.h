#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/world/delegate.h"
#include "engine/world/sequence.h"

// The list of levels (levels/order.yaml) and the one that is loaded. A name is only ever looked up in the list, without
// regard to case. Asking for a level that this build lacks logs an error and leads to the title screen.
class Levels {
 public:
  // As the list spells it; empty before the first load.
  static const std::string& Name();
  static int Position();
  static bool Is(std::string_view name);

  // Whether the list has the name, and whether the build has the level's data too.
  static bool IsListed(std::string_view name);
  static bool IsBuilt(std::string_view name);
  // Where the list puts it; -1 when it is not listed.
  static int PositionOf(std::string_view name);
  // The first level listed at that position, or empty.
  static std::string At(int position);
  // Mounts more baked data, and lists its levels at the position of the story's first, so that they behave like it.
  static void MountTestLevels(const std::string& folder);

  // At the end of the frame; of several requests the last counts.
  static void Load(std::string_view name);
  static void Load(int position);
  // Lets the present level show one more frame first. A sequence that awaits this ends with its level.
  static Sequence LoadInBackground(std::string name);
  static bool IsLoadPending();
  // Counts every load, so a restart can be told from staying.
  static int LoadCount();

  // The old level's objects are gone and the new level's are not made yet.
  static inline Delegate<> onUnloaded;
  // The new level's creation steps have run.
  static inline Delegate<> onLoaded;

 private:
  friend class Frame;
  static void CarryOutRequest();
};
