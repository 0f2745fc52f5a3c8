#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/base/name_map.h"
#include "engine/skeleton/animation.h"

struct Sprite;

// A paper puppet: the bones and pieces of an SVG with the animations of a YAML file (docs/assets.md has the format).
struct Rig : Asset {
  struct Bone {
    std::string name;
    int parent = -1;
    Vec2 pin{};                           // in the drawing
    std::shared_ptr<const Sprite> piece;  // null when it carries no picture
    Vec2 pieceOffset{};                   // of its pivot from the pin
    bool swaps = false;                   // its children are alternatives, of which one shows
  };

  std::vector<Bone> bones;      // "root" first, and a parent before its children
  std::vector<int> paintOrder;  // the bones that carry a piece, from back to front
  NameMap<Pose> skins;          // "default" first
  NameMap<std::shared_ptr<const Animation>> animations;
  // The poses of its own file, each as an animation of no length, for showing them.
  std::vector<Animation> poses;
  // Loops that are laid over every pose: breath and blinks.
  std::vector<const Animation*> always;

  // A name is looked for in the loaded level's rigs/, then in cast/ and prefabs/rigs/; a path works too. Throws a
  // DataError for a rig that is missing or badly written.
  static std::shared_ptr<const Rig> Load(std::string_view name);
  // The paths of all the rigs there are.
  static std::vector<std::string> All();

  std::optional<int> FindBone(std::string_view name) const;
  // Null when it has none of that name.
  const Animation* FindAnimation(std::string_view name) const;
  // Where a bone's pin lies from its parent's, as drawn.
  Vec2 PinOffset(int bone) const;
  // What all its pieces cover as drawn, hidden ones and every alternative too, from the root's pin.
  Rect DrawnBounds() const;
  // How far from the root a piece can reach in any pose that its skins and animations give; what is set on a bone
  // from outside is not counted. Worked out the first time it is asked for.
  float Reach() const;

 private:
  mutable std::optional<float> reach_;
};
