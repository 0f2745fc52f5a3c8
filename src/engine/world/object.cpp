/*
 * Keeps the tree of objects, in which parents own their children and the world state owns the
 * roots. A change of activity is marked through the whole subtree before any component hears of
 * it, because their steps may change the tree. Places are worked out late: setters mark a subtree
 * stale, and UpdatePlace combines the local values with the parent's place. A component can also
 * owe an object its place, which is then paid before the place is computed or set.
 */
#include "engine/world/object.h"

#include "engine/world/guard.h"
#include "engine/world/time.h"
#include "engine/world/type.h"
#include "engine/world/world_state.h"

namespace {

// Negative under a mirroring scale such as (-1, 1), where a local turn runs the other way in the
// world.
float Handedness(Ref<Object> object) { return object ? Sign(object->ToWorld().Determinant()) : 1; }
float RatioOr(float fallback, float part, float whole) { return whole == 0 ? fallback : part / whole; }

struct PaidWhileDrawing {
  Ref<Object> object;
  Ref<Component> placer;
};
int drawings = 0;
std::vector<PaidWhileDrawing> paidWhileDrawing;

}  // namespace

std::string Object::Path() const { return (parent_ ? parent_->Path() : "") + '/' + name; }

void Object::SetActive(bool active) {
  if (active != std::exchange(activeSelf_, active)) UpdateActivity();
}

void Object::UpdateActivity() {
  std::vector<Ref<Component>> affected;
  MarkActivity(affected);
  // These are references because one component's step may destroy another that is still waiting in
  // the list.
  for (const Ref<Component>& component : affected) {
    if (component) component->FollowActivity();
  }
}

void Object::MarkActivity(std::vector<Ref<Component>>& affected) {
  const bool active = activeSelf_ && !dormant_ && (!parent_ || parent_->active_);
  // If this object's activity stays the same, nothing below can change either, so the walk ends.
  // Activating a child of an inactive parent changes only its activeSelf_.
  if (active == std::exchange(active_, active)) return;
  for (const auto& component : components_) affected.emplace_back(component.get());
  for (const auto& child : children_) child->MarkActivity(affected);
}

void Object::Destroy(float delay) { World::GetState().doomedObjects.push_back({this, Time::Now() + delay}); }

void Object::DestroyNow() {
  // A last step that destroys this object again returns here.
  if (std::exchange(dying_, true)) return;
  // Last steps can add and move things, so go round until they have all run theirs.
  for (bool anyRan = true; std::exchange(anyRan, false);) {
    for (const Ref<Component>& component : GetAllBelow<Component>()) {
      if (!component || component->dying_) continue;
      component->RunLastSteps();
      anyRan = true;
    }
  }
  // References end only after all last steps, so those steps can still reach each other. The
  // object's own lifetime ends last in each turn, since `below` is itself a reference to it.
  for (const Ref<Object>& below : Subtree()) {
    for (const auto& component : below->components_) component->lifetime.End();
    below->dying_ = true;
    below->lifetime.End();
  }
  // Ownership moves to the list of the dead instead of ending here, so a method of this object
  // that led to this call does not return into freed memory.
  World::GetState().deadObjects.push_back(TakeOut(Siblings(), this));
}

std::vector<std::unique_ptr<Object>>& Object::Siblings() {
  return parent_ ? parent_->children_ : World::GetState().roots;
}

void Object::SetParent(Ref<Object> parent, Keep keep) {
  if (parent == parent_) return;
  if (parent && parent->IsWithin(this)) throw std::invalid_argument(Path() + " cannot become its own descendant");
  // Read before the move, while they still follow from the old parent.
  const Vec3 position = Position();
  const Vec3 scale = Scale();
  const float rotation = Rotation();

  std::unique_ptr<Object> self = TakeOut(Siblings(), this);
  parent_ = parent.Get();
  Siblings().push_back(std::move(self));
  MarkPlaceStale();

  if (keep == Keep::WorldPlace) {
    const Vec3 above = parent ? parent->Scale() : Vec3(1);
    // A world scale of 2 below a parent's 4 gives a local 0.5. Below a parent's 0 no ratio exists,
    // and the local scale stays.
    for (int axis = 0; axis < 3; ++axis) localScale_[axis] = RatioOr(localScale_[axis], scale[axis], above[axis]);
    SetRotation(rotation);
    SetPosition(position);
  }
  UpdateActivity();
}

std::vector<Ref<Object>> Object::Children() const {
  std::vector<Ref<Object>> children;
  for (const auto& child : children_) children.emplace_back(child.get());
  return children;
}

Ref<Object> Object::FindChild(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (const auto& child : children_) {
    // The first child of that name decides: "a/b" is not sought in a second child named "a".
    if (child->name != path.substr(0, slash)) continue;
    return slash == path.npos ? child.get() : child->FindChild(path.substr(slash + 1));
  }
  return nullptr;
}

Ref<Object> Object::Child(std::string_view path) const {
  const Ref<Object> child = FindChild(path);
  if (!child) throw std::out_of_range(fmt::format("{} has no child '{}'", Path(), path));
  return child;
}

std::vector<Ref<Object>> Object::Subtree() {
  std::vector<Ref<Object>> subtree;
  for (std::vector<Object*> waiting{this}; !waiting.empty();) {
    Object* next = waiting.back();
    waiting.pop_back();
    subtree.emplace_back(next);
    // Pushed in reverse, so the first child is popped first. If A has B and C, and B has D, the
    // result is A, B, D, C: parents before children, in order.
    for (auto child = next->children_.rbegin(); child != next->children_.rend(); ++child)
      waiting.push_back(child->get());
  }
  return subtree;
}

bool Object::IsWithin(Ref<Object> ancestor) const {
  return ancestor == this || (parent_ && parent_->IsWithin(ancestor));
}

void Object::OwePlace(Ref<Component> placer) {
  // Only one placer is remembered, so another's debt is paid before it is replaced. The same
  // placer may owe repeatedly and is still run once.
  if (placeOwed_ && placer_ != placer) PayPlace();
  placer_ = placer;
  placeOwed_ = true;
  MarkPlaceStale();
}

void Object::PayPlace() {
  // Cleared before the placer runs, because the setters it uses ask for payment themselves.
  placeOwed_ = false;
  const Ref<Component> placer = std::exchange(placer_, nullptr);
  if (!placer || dying_) return;
  if (drawings > 0) paidWhileDrawing.push_back({this, placer});
  Guarded(placer, [&] { placer->PlaceOwed(); });
}

Object::Drawing::Drawing() { ++drawings; }

Object::Drawing::~Drawing() {
  if (--drawings > 0) return;
  // What drawing made due early is owed again, so the placer still runs at the next need, as it
  // would have without drawing. A debt taken on since then stands.
  for (const PaidWhileDrawing& paid : std::exchange(paidWhileDrawing, {})) {
    if (paid.object && paid.placer && !paid.object->placeOwed_) paid.object->OwePlace(paid.placer);
  }
}

void Object::SetLocalPosition(Vec3 position) {
  PayOwedPlace();
  localPosition_ = position;
  MarkPlaceStale();
}

void Object::SetLocalRotation(float degrees) {
  PayOwedPlace();
  localRotation_ = degrees;
  MarkPlaceStale();
}

void Object::SetLocalScale(Vec3 scale) {
  PayOwedPlace();
  localScale_ = scale;
  MarkPlaceStale();
}

void Object::SetPosition(Vec3 position) {
  if (!parent_) return SetLocalPosition(position);
  // Depth goes apart from the matrix: with the parent at z 10 and z scale 2, a world z of 14
  // becomes a local 2.
  SetLocalPosition({parent_->ToWorld().Inverse().Point(position),
                    RatioOr(0, position.z - parent_->Position().z, parent_->Scale().z)});
}

float Object::Rotation() const {
  ToWorld();
  return worldRotation_;
}

void Object::SetRotation(float degrees) {
  // Undoes the sum in UpdatePlace: under a mirrored parent turned by 30, a world turn of 50 is
  // stored as -20, and 30 + 20 gives 50 again.
  SetLocalRotation((degrees - (parent_ ? parent_->Rotation() : 0)) * Handedness(parent_));
}

Vec3 Object::Scale() const {
  ToWorld();
  return worldScale_;
}

// Below a stale object all are stale, since none is brought up to date without its ancestors.
void Object::MarkPlaceStale() {
  if (std::exchange(placeIsStale_, true)) return;
  for (const auto& child : children_) child->MarkPlaceStale();
}

// The turn and the scale in the world are kept with the rest of the place, since steps ask for them every frame.
void Object::UpdatePlace() const {
  PayOwedPlace();
  toWorld_ = Affine::From(localPosition_, localRotation_, localScale_);
  worldZ_ = localPosition_.z;
  if (parent_) {
    // Calling ToWorld on the parent also refreshes its worldZ_, worldRotation_ and worldScale_,
    // which are read directly below.
    toWorld_ = parent_->ToWorld() * toWorld_;
    worldZ_ = parent_->worldZ_ + worldZ_ * parent_->worldScale_.z;
  }
  worldRotation_ = (parent_ ? parent_->worldRotation_ : 0) + Handedness(parent_) * localRotation_;
  worldScale_ = parent_ ? parent_->worldScale_ * localScale_ : localScale_;
  placeIsStale_ = false;
}

Ref<Component> Object::Add(std::unique_ptr<Component> component) {
  Component& added = *components_.emplace_back(std::move(component));
  added.object = this;
  added.FollowActivity();
  return &added;
}

void Object::ThrowMissing(const std::type_info& component) const {
  throw std::out_of_range(fmt::format("{} has no {}", Path(), ReadableName(component)));
}

void Object::Send(std::string_view message, const Value& argument) {
  Tell([&](Component& component) {
    // The most derived class that has the message answers alone; a component without it is passed
    // over silently.
    for (const Type* type = &component.GetType(); type; type = type->base) {
      if (const auto* receive = type->messages.Find(message)) return (*receive)(component, argument);
    }
  });
}

void Object::Tell(const std::function<void(Component&)>& step) {
  for (const Ref<Component>& component : Components()) {
    // Checked anew each time, since a step may destroy a later component or deactivate the object,
    // which silences the rest.
    if (component && component->created_ && active_) Guarded(component, [&] { step(*component); });
  }
}

void Object::NotifyRestored() {
  // Two rounds, so that no AfterRestore runs before the object's other components have had
  // OnDeserialized.
  Tell(&Component::OnDeserialized);
  Tell(&Component::AfterRestore);
}
