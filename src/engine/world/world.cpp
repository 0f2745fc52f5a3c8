/*
 * Makes, finds, steps and destroys all objects through one shared State. A new object starts
 * dormant in the list that owns it, is given its values, and has its creation steps run by Wake;
 * Instantiate and Clone take this path through Finish. RunPendingStarts runs the start steps, and
 * RunStep passes over components that have not had theirs. DestroyDoomed carries out delayed
 * destruction, frees the dead and sweeps the step lists. Steps may create or destroy objects, so
 * the loops that run them go over copies or by index and test each reference.
 */
#include "engine/world/world.h"

#include "engine/assets/resources.h"
#include "engine/world/guard.h"
#include "engine/world/object_builder.h"
#include "engine/world/time.h"
#include "engine/world/type.h"
#include "engine/world/world_state.h"

namespace {

// Copies a tree of objects. References that pointed into the tree point into the copy.
class Copier {
 public:
  // Works in two passes. CopyObjects first builds the whole tree and pairs each original with its
  // copy; members follow only then, because one may refer to an object that comes later in the
  // tree. The new root is dormant until Finish wakes it.
  Ref<Object> Copy(Ref<Object> original) {
    const Ref<Object> copy = CopyObjects(original, World::CreateDormant(original->name));
    for (const auto& [from, to] : components_) {
      for (const Member* member : from->GetType().AllMembers()) {
        if (!member->isData || member->isStatic) continue;
        Value value = member->Get(Instance::Of(*from));
        Redirect(value);
        member->Set(Instance::Of(*to), value);
      }
    }
    return copy;
  }

 private:
  template <class T>
  using Pairs = std::vector<std::pair<Ref<T>, Ref<T>>>;

  Ref<Object> CopyObjects(Ref<Object> from, Ref<Object> to) {
    objects_.emplace_back(from, to);
    to->tag = from->tag;
    to->layer = from->layer;
    to->SetActive(from->IsActiveSelf());
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalRotation(from->LocalRotation());
    to->SetLocalScale(from->LocalScale());
    for (const Ref<Component>& component : from->Components()) {
      // A component whose type has no makeComponent is not copied. It gets no pair either, so a
      // reference to it in the copy still points at the original.
      if (const auto make = component->GetType().makeComponent) components_.emplace_back(component, to->Add(make()));
    }
    // World::Create wakes the child, but it stays inactive as long as the root above it is
    // dormant.
    for (const Ref<Object>& child : from->Children()) CopyObjects(child, World::Create(child->name, to));
    return to;
  }

  template <class T>
  static void Redirect(Value& value, const Pairs<T>& pairs) {
    Ref<T>* reference = std::get_if<Ref<T>>(&value.content);
    for (const auto& [from, to] : pairs) {
      if (reference && *reference == from) *reference = to;
    }
  }

  // Goes into lists and the values of maps at any depth; map keys stay as they are. A reference to
  // something outside the tree matches no pair and is kept.
  void Redirect(Value& value) const {
    Redirect(value, objects_);
    Redirect(value, components_);
    auto* map = std::get_if<Value::Map>(&value.content);
    if (auto* items = map ? &map->values : std::get_if<Value::List>(&value.content)) {
      for (Value& item : *items) Redirect(item);
    }
  }

  Pairs<Object> objects_;
  Pairs<Component> components_;
};

}  // namespace

// Never destroyed: no step may run while the program's statics are going.
World::State& World::GetState() {
  static State* const state = new State;
  return *state;
}

Ref<Object> World::CreateDormant(std::string name, Ref<Object> parent) {
  auto made = std::make_unique<Object>();
  made->name = std::move(name);
  made->parent_ = parent.Get();
  made->dormant_ = true;
  // The list is fetched before the move, which leaves `made` empty. From then on the list owns the
  // object and callers hold only a Ref.
  auto& siblings = made->Siblings();
  return siblings.emplace_back(std::move(made)).get();
}

void World::Wake(const std::vector<Ref<Object>>& objects) {
  std::vector<Ref<Component>> affected;
  for (const Ref<Object>& object : objects) {
    object->dormant_ = false;
    object->MarkActivity(affected);
  }
  for (const Ref<Component>& component : affected) {
    if (component) component->FollowActivity();
  }
}

Ref<Object> World::Create(std::string name, Ref<Object> parent) {
  const Ref<Object> made = CreateDormant(std::move(name), parent);
  Wake({made});
  return made;
}

Ref<Object> World::Instantiate(std::string_view templatePath, const Placement& placement) {
  const DataNode& description = Resources::Yaml(fmt::format("{}.yaml", templatePath));
  return Finish(ObjectBuilder::BuildTemplate(description, templatePath), placement);
}

Ref<Object> World::Clone(Ref<Object> original, const Placement& placement) {
  return Finish(Copier().Copy(original), placement);
}

Ref<Object> World::Finish(Ref<Object> made, const Placement& placement) {
  made->name += "(Clone)";
  // The parent comes first: the position is one in the world, and a change of parent that keeps
  // the local place would move the object away from it.
  made->SetParent(placement.parent, Object::Keep::LocalPlace);
  if (placement.position) made->SetPosition(*placement.position);
  if (placement.rotation) made->SetRotation(*placement.rotation);
  if (placement.prepare) placement.prepare(made);
  Wake({made});
  return made;
}

Ref<Object> World::Find(std::string_view name) {
  const bool fromRoot = name.starts_with('/');
  name.remove_prefix(fromRoot ? 1 : 0);
  // For "Items/Door" the slash is at 5: the object must be named "Items", and FindChild gets
  // "Door". Without a slash the whole name is compared. A match that is inactive, or lacks the
  // child, does not end the search.
  const std::size_t slash = name.find('/');
  for (const Ref<Object>& first : fromRoot ? Roots() : AllObjects()) {
    if (first->name != name.substr(0, slash)) continue;
    const Ref<Object> found = slash == name.npos ? first : first->FindChild(name.substr(slash + 1));
    if (found && found->IsActive()) return found;
  }
  return nullptr;
}

Ref<Object> World::Get(std::string_view name) {
  const Ref<Object> found = Find(name);
  if (!found) throw std::out_of_range(fmt::format("the level has no active object '{}'", name));
  return found;
}

Ref<Object> World::FindTagged(std::string_view tag) {
  const std::vector<Ref<Object>> tagged = AllTagged(tag);
  return tagged.empty() ? nullptr : tagged.front();
}

std::vector<Ref<Object>> World::AllTagged(std::string_view tag) {
  std::vector<Ref<Object>> tagged = AllObjects();
  std::erase_if(tagged, [&](const Ref<Object>& object) { return object->tag != tag || !object->IsActive(); });
  return tagged;
}

std::vector<Ref<Object>> World::Roots() {
  std::vector<Ref<Object>> roots;
  for (const auto& root : GetState().roots) roots.emplace_back(root.get());
  return roots;
}

std::vector<Ref<Object>> World::AllObjects() {
  std::vector<Ref<Object>> all;
  for (const auto& root : GetState().roots) std::ranges::copy(root->Subtree(), std::back_inserter(all));
  return all;
}

void World::NotifyPause(bool paused) {
  for (const Ref<Object>& object : AllObjects()) {
    if (object) object->Tell([&](Component& component) { component.OnPause(paused); });
  }
}

void World::RunPendingStarts() {
  // A start step may add more, which start in this pass too.
  std::vector<Ref<Component>>& awaiting = GetState().awaitingStart;
  for (std::size_t i = 0; i < awaiting.size(); ++i) {
    Component* component = awaiting[i].Get();
    // started_ is set before OnStart runs, so a component listed twice starts once. One that is
    // not live is passed over with started_ still false.
    if (!component || !component->live_ || std::exchange(component->started_, true)) continue;
    Guarded(component, [&] { component->OnStart(); });
  }
  awaiting.clear();
}

void World::RunStep(FrameStep step) {
  // The step's number is the index, so the methods must stand in the order of FrameStep's values;
  // the assert below checks only how many there are.
  static constexpr void (Component::* kMethods[])() = {&Component::OnPhysicsStep, &Component::OnFrame,
                                                       &Component::AfterFrameStep, &Component::OnAnimate,
                                                       &Component::OnLateFrame};
  static_assert(std::size(kMethods) == static_cast<std::size_t>(FrameStep::Count));
  const auto method = kMethods[static_cast<int>(step)];
  // A step may create components, which join the list and wait for their start.
  const std::vector<Ref<Component>>& stepping = GetState().stepping[static_cast<int>(step)];
  // A step can grow the list and move its storage, which would break an iterator; the index and
  // the fresh size() hold.
  for (std::size_t i = 0; i < stepping.size(); ++i) {
    Component* component = stepping[i].Get();
    if (component && component->live_ && component->started_) Guarded(stepping[i], [&] { (component->*method)(); });
  }
}

void World::RunFrameSteps() {
  RunStep(FrameStep::Frame);
  RunStep(FrameStep::AfterFrame);
}

void World::DestroyDoomed() {
  State& state = GetState();
  // The list is swapped for an empty one, so a DestroyNow that dooms something more does not
  // change the list being walked.
  for (const Ref<Component>& component : std::exchange(state.doomedComponents, {})) {
    if (component) component->DestroyNow();
  }
  for (const State::Doomed& doomed : std::exchange(state.doomedObjects, {})) {
    if (!doomed.object) continue;
    // An object doomed for 12.5 goes once Time::Now() has reached 12.5; at 12.4 it is put back for
    // a later call.
    if (doomed.at <= Time::Now()) {
      doomed.object->DestroyNow();
    } else {
      state.doomedObjects.push_back(doomed);
    }
  }
  if (state.deadObjects.empty() && state.deadComponents.empty()) return;
  state.deadObjects.clear();
  state.deadComponents.clear();
  for (std::vector<Ref<Component>>& stepping : state.stepping)
    std::erase_if(stepping, [](const Ref<Component>& component) { return !component; });
}

void World::DestroyLevelObjects() {
  // Roots() is a copy, so the owning list may shrink during the loop. Only a root's own flag
  // counts: what hangs below a kept root stays with it.
  for (const Ref<Object>& root : Roots()) {
    if (root && !root->keptAcrossLevels_) root->DestroyNow();
  }
  DestroyDoomed();
}

void World::Clear() {
  for (const auto& root : GetState().roots) root->keptAcrossLevels_ = false;
  DestroyLevelObjects();
}
