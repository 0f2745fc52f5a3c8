/*
 * Builds posed puppets from two data keys, `skeleton` and `rig`. Both go through AddSkeleton,
 * which loads the rig before anything else, because the preset, the skin and the drawn position
 * are read or checked against it. `skeleton` works on the object itself, while `rig` makes a child
 * under "Mesh" for each puppet, where the parent's AnimationsFramework looks for its skeleton.
 */
#include "core/animation/animations_framework.h"
#include "core/player/glimkin_base.h"
#include "engine/assets/room.h"
#include "engine/skeleton/bone_handle.h"
#include "engine/skeleton/puppet_renderer.h"
#include "engine/world/object_builder.h"

namespace {

// A value is either the bare file or a map that holds it, so `rig: a/b` and `rig: {file: a/b}`
// load the same rig.
const DataNode& FileOf(const DataNode& value) { return value.IsMap() ? value["file"] : value; }

const DataNode* OptionOf(const DataNode& value, std::string_view key) {
  return value.IsMap() ? value.Find(key) : nullptr;
}

// A loading error is reported through the node that names the file, which ties it to its place in
// the data.
std::shared_ptr<const Rig> LoadRig(const DataNode& file) {
  try {
    return Rig::Load(file.Text());
  } catch (const DataError& error) {
    file.Fail(error.what());
  }
}

// Both keys fill the same two fields and `loop` is read last, so `{once: wave, loop: idle}` ends
// with idle, looping.
void ReadPreset(Skeleton& skeleton, const DataNode& value) {
  for (const std::string_view key : {"once", "loop"}) {
    const DataNode* preset = value.Find(key);
    if (!preset) continue;
    if (!skeleton.GetRig()->FindAnimation(preset->Text()))
      preset->Fail(fmt::format("the rig has no animation '{}'", preset->Text()));
    skeleton.preset = preset->Text();
    skeleton.loop = key == "loop";
  }
}

void ReadBones(Ref<Skeleton> skeleton, const DataNode& mode) {
  if (mode.Text() != "follow" && mode.Text() != "override") mode.Fail("expected follow or override");
  // Handles from an earlier pass go at once, so that the new set replaces them instead of joining
  // them.
  if (const Ref<Object> earlier = skeleton->object->FindChild("Bones-Root")) earlier->DestroyNow();
  BoneHandle::MakeAll(skeleton, mode.Text() == "follow" ? BoneHandle::Mode::Follow : BoneHandle::Mode::Override);
}

void Place(const ObjectBuilder& builder, const Rig& rig, const DataNode& value) {
  Object& object = *builder.object;
  if (const DataNode* at = value.Find("at")) {
    // `at: drawn` takes the pin of the rig's first bone as a point of the room's origin, so the
    // rig needs at least one bone.
    const bool asDrawn = at->IsScalar() && at->Text() == "drawn";
    object.SetPosition(asDrawn ? builder.GetRoom(*at).origin->ToWorld().Point(rig.bones[0].pin)
                               : builder.WorldPoint(*at));
    builder.NoteNumbers(builder.object, *at);
  }
  if (const DataNode* z = value.Find("z")) object.SetLocalPosition(Vec3(Vec2(object.LocalPosition()), z->Float()));
  if (const DataNode* scale = value.Find("scale"))
    object.SetLocalScale(scale->IsList() ? scale->AsVec2() : Vec2(scale->Float()));
  // Comes after `scale` and keeps its size: a width of 2 becomes -2, and a width of -2 stays -2,
  // so flipping twice does not turn the puppet back.
  if (const DataNode* flip = value.Find("flip"); flip && flip->Bool())
    object.SetLocalScale(Vec2(-std::abs(object.LocalScale().x), object.LocalScale().y));
}

void AddSkeleton(const ObjectBuilder& builder, const DataNode& value) {
  const Ref<Skeleton> skeleton = builder.object->FindOrAdd<Skeleton>();
  builder.object->FindOrAdd<PuppetRenderer>();
  skeleton->SetRig(LoadRig(FileOf(value)));
  if (!value.IsMap()) return;

  // `name` is read by `rig` alone, but both shorthands share this check.
  value.AllowOnly(
      {"file", "name", "loop", "once", "skin", "speed", "color", "bones", "at", "z", "scale", "flip", "active"});
  ReadPreset(*skeleton, value);
  if (const DataNode* skin = value.Find("skin")) {
    if (!skeleton->GetRig()->skins.Contains(skin->Text()))
      skin->Fail(fmt::format("the rig has no skin '{}'", skin->Text()));
    skeleton->SetSkin(skin->Text());
  }
  if (const DataNode* speed = value.Find("speed")) skeleton->timeScale = speed->Float();
  if (const DataNode* color = value.Find("color")) skeleton->color = color->AsColor();
  if (const DataNode* bones = value.Find("bones")) ReadBones(skeleton, *bones);
  if (const DataNode* active = value.Find("active")) builder.object->SetActive(active->Bool());
  Place(builder, *skeleton->GetRig(), value);
}

// The puppet takes the place of whatever its room draws under its name.
void StandWhereDrawn(const ObjectBuilder& builder, const DataNode& id) {
  const ObjectBuilder::Room room = builder.FindRoom();
  // Without a group or shape of that name the puppet stays where it is.
  if (!room.drawing || (!room.drawing->FindGroup(id.Text()) && !room.drawing->FindShape(id.Text()))) return;
  ClaimGroup(builder, room, id.Text());
  builder.object->SetPosition(builder.WorldPoint(id));
  TakeDepthOfGroup(builder.object, room, id.Text());
}

}  // namespace

SHORTHAND(skeleton) {
  AddSkeleton(builder, value);
  builder.object->FindOrAdd<AnimationsFramework>();
}

SHORTHAND(rig) {
  builder.object->FindOrAdd<AnimationsFramework>();
  const std::span<const DataNode> rigs = value.OneOrMany();
  for (const DataNode& rig : rigs) {
    const std::string& file = FileOf(rig).Text();
    const DataNode* name = OptionOf(rig, "name");
    // Without a `name` the child is called after the last part of the path: `boy/arm` gives
    // "Mesh/arm". With no slash, rfind gives npos, npos + 1 wraps to 0 and the whole text is used.
    const ObjectBuilder child = builder.Child("Mesh/" + (name ? name->Text() : file.substr(file.rfind('/') + 1)));
    // A walker's puppet belongs on its object, wherever that is put.
    if (!OptionOf(rig, "at") && !builder.object->Find<AGlimkin>()) StandWhereDrawn(child, FileOf(rig));
    AddSkeleton(child, rig);
    // The parent's framework drives the first puppet only, so each further one gets its own.
    if (&rig != &rigs.front()) child.object->FindOrAdd<AnimationsFramework>();
  }
}
