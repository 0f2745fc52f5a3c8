#include "engine/render/renderer.h"

#include "engine/render/material.h"
#include "engine/world/describe.h"
#include "engine/world/live_set.h"

DESCRIBE(Renderer, Component) {
  FIELD(material);
  FIELD(color);
  FIELD(multiply);
  FIELD(glow);
  FIELD(order);
}
REGISTER(Unlit, Component);

void Renderer::OnEnable() { LiveSet<Renderer>::Join(this); }

void Renderer::OnDisable() { LiveSet<Renderer>::Leave(this); }
