#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/resources.h"
#include "engine/base/math.h"

// A shared look for renderers and lights: materials/<name>.yaml, loaded by its bare name.
struct Material : Asset {
  Color color;

  // Only lights have these.
  float halo = 0;       // how brightly the air glows about the source, 0..1
  float shadow = 0.7f;  // the share of the light that a shadow takes away
  float reach = 1;      // the share of its lamp's radius over which the light carries

  static std::shared_ptr<const Material> Load(std::string_view name);
};
