/*
 * Paints the posed pieces of the object's skeleton: after the checks that spare the posing, it
 * asks for the bones, drops those that would not show, sorts the others and paints them from back
 * to front.
 */
#include "engine/skeleton/puppet_renderer.h"

#include "engine/skeleton/skeleton.h"
#include "engine/world/describe.h"

REGISTER(PuppetRenderer, Renderer);

void PuppetRenderer::Submit(Canvas& canvas) const {
  const Ref<Skeleton> skeleton = object->Find<Skeleton>();
  if (!skeleton || !skeleton->GetRig() || skeleton->color.a <= 0) return;
  const Rig& rig = *skeleton->GetRig();
  // A puppet wholly off the view is not posed for nothing.
  if (!skeleton->IsOverridden() && !canvas.MayShow(object->ToWorld(), rig.Reach())) return;
  const std::vector<Skeleton::PosedBone>& bones = skeleton->Bones();

  std::vector<int> shown;
  std::ranges::copy_if(rig.paintOrder, std::back_inserter(shown),
                       [&](int bone) { return bones[bone].visible && bones[bone].color.a > 0; });
  // Stable, so bones of equal order keep the rig's paint order: with orders 0, 1, 0 the second
  // piece moves to the front.
  std::ranges::stable_sort(shown, {}, [&](int bone) { return bones[bone].order; });
  for (const int index : shown) {
    const Skeleton::PosedBone& bone = bones[index];
    const Affine toWorld = object->ToWorld() * bone.toSkeleton * Affine{.origin = rig.bones[index].pieceOffset};
    canvas.Paint(*rig.bones[index].piece, toWorld, {.color = skeleton->color * bone.color, .glow = bone.glows});
  }
}
