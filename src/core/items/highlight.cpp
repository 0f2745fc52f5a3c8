/*
 * Shows an item's highlight for the length of one animation and keeps its renderers off the rest
 * of the time.
 */
#include "core/items/highlight.h"

#include "core/animation/animations_framework.h"
#include "engine/render/renderer.h"
#include "engine/world/describe.h"
#include "engine/world/raised_flag.h"

REGISTER(HighlightScript, Component);

void HighlightScript::OnCreate() { animationsFramework = object->Child("skel_highlight")->Get<AnimationsFramework>(); }

// Hides the effect at first, unless a flash was already begun before this ran.
void HighlightScript::OnStart() { SetVisible(highlightInProgress); }

// A flash that its item's hiding cuts short must not hang there when the item comes back.
void HighlightScript::OnDisable() { SetVisible(false); }

void HighlightScript::StartHighlightOnce() {
  if (!highlightInProgress && object->IsActive()) Run(Flash());
}

Sequence HighlightScript::Flash() {
  // Marks the flash as running, which makes StartHighlightOnce turn down further calls meanwhile.
  const RaisedFlag flashing(this, highlightInProgress);
  SetVisible(true);
  co_await animationsFramework->Play("animation");
  SetVisible(false);
}

void HighlightScript::SetVisible(bool visible) const {
  // Nothing to switch until OnCreate has found the animation.
  if (!animationsFramework) return;
  for (const Ref<Renderer>& renderer : animationsFramework->object->GetAllBelow<Renderer>()) {
    renderer->SetEnabled(visible);
  }
}
