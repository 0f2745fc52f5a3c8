#pragma once

#include <memory>
#include <optional>

#include "engine/world/object.h"

struct Material;
struct Sprite;

// Takes the pieces of one renderer. They are painted in the order given, at the depth of the renderer's object.
class Canvas {
 public:
  struct Style {
    Color color;        // multiplies the renderer's
    bool glow = false;  // the dark does not dim it
    float depth = 0;    // added to the object's z
  };

  // The sprite need only last until the frame is drawn. What lies outside the view costs next to nothing.
  virtual void Paint(const Sprite& sprite, const Affine& toWorld, const Style& style) = 0;
  // False when nothing within `radius` of the place's origin, in its own units, can be seen: a renderer may then
  // spare itself the work of making its pieces.
  virtual bool MayShow(const Affine& toWorld, float radius) const = 0;

 protected:
  ~Canvas() = default;
};

// Something seen, while it is active and enabled. Greater z is painted first; of equal z, lower `order`; then the one
// that was created first.
class Renderer : public Component {
 public:
  std::shared_ptr<const Material> material;
  Color color;
  // "_Multiply": scales red, green and blue.
  float multiply = 1;
  bool glow = false;
  int order = 0;

  // Called only when a frame is drawn, so it must change nothing that the game can tell.
  virtual void Submit(Canvas& canvas) const = 0;
  int Serial() const { return serial_; }

  // An override calls these.
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline int made_ = 0;
  int serial_ = made_++;
};

// Where the active renderers on an object and below it paint, as they are now; nothing when none paints.
std::optional<Rect> PaintedBounds(Ref<Object> object);

// Everything on and below its object glows: the interface, menus, bubbles. In level data: `Unlit: {}`.
class Unlit : public Component {};
