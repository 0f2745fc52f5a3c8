/*
 * Breaks a value down into a short list of simple items and builds it again from them. Save and
 * Load must agree on the number and the order of the items, as nothing in the list says what each
 * one is. An object is stored as its id and a flag, a component as those two plus its class and
 * its position among the object's components of that class, and both are looked up again through
 * the SaveGameManager.
 */
#include "save/serializer/value_serializers.h"

#include "engine/base/log.h"
#include "engine/world/codec.h"
#include "engine/world/object.h"
#include "save/save_game_manager.h"
#include "save/serializer/byte_stream.h"
#include "save/serializer/stored_types.h"

namespace ValueSerializers {
namespace {

bool IsQuaternion(const Type& type) {
  static const Type& quaternion = TypeOf<Quaternion>();
  return &type == &quaternion;
}

template <class... Items>
Value::List ListOf(Items... items) {
  return {Value{std::move(items)}...};
}

void RequireCount(const Value::List& items, std::size_t count) {
  if (items.size() != count) throw BadSaveData("a value has the wrong number of items");
}

// All zero when any is not a finite number, which would spread through every place worked out from it.
template <std::size_t count>
std::array<float, count> Floats(const Value::List& items) {
  // The count comes first, because the transform writes one number per item into an array of fixed
  // size.
  RequireCount(items, count);
  std::array<float, count> numbers;
  std::ranges::transform(items, numbers.begin(), [](const Value& item) { return item.As<float>(); });
  if (!std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); })) numbers.fill(0);
  return numbers;
}

Value::List SaveObject(Ref<Object> object, const SaveGameManager* ids) {
  std::string id = SaveGameManager::GetId(object);
  // The id must lead back to this very object; if another object answers to it, the flag is false
  // and the reference loads as nothing.
  const bool canBeFound = ids && ids->GetByName(id) == object;
  return ListOf(std::move(id), canBeFound);
}

Value LoadObject(const Value::List& items, const SaveGameManager* ids) {
  RequireCount(items, 2);
  const auto& id = items[0].As<std::string>();
  return items[1].As<bool>() && ids ? ToValue(ids->GetByName(id)) : Value{};
}

Value::List SaveComponent(Ref<Component> component, const SaveGameManager* ids) {
  const std::vector<Ref<Component>> peers = ComponentsOfClass(component->object, component->GetType());
  Value::List items = SaveObject(component->object, ids);
  items.push_back({component->GetType().name});
  // LoadComponent does not look at this item, but it counts five and expects the position in the
  // last.
  items.push_back({std::string()});
  // Among the components A, B, B the last one is stored as 1, since A is not a peer.
  items.push_back({static_cast<std::int32_t>(std::ranges::find(peers, component) - peers.begin())});
  return items;
}

Value LoadComponent(const Type& type, const Value::List& items, const SaveGameManager* ids) {
  RequireCount(items, 5);
  const auto& id = items[0].As<std::string>();
  // A negative position turns into a huge one here, so the range check at the end sends it to the
  // first peer, just as it does 3 when there are two peers.
  const auto position = static_cast<std::size_t>(items[4].As<std::int32_t>());
  if (items[2].As<std::string>() != type.name) throw BadSaveData("a reference names two classes");
  if (!items[1].As<bool>() || !ids) return {};

  const Ref<Object> object = ids->GetByName(id);
  if (!object) {
    Log::Error("Could not find reference to {} a {}", id, type.name);
    return {};
  }
  const std::vector<Ref<Component>> peers = ComponentsOfClass(object, type);
  return peers.empty() ? Value{} : Value{peers[position < peers.size() ? position : 0]};
}

}  // namespace

bool Serves(const Type& type) {
  using enum Type::Kind;
  const Type::Kind kind = type.kind;
  return kind == Vec2 || kind == Vec3 || kind == Color || kind == Object || kind == Component || IsQuaternion(type);
}

Value::List Save(const Type& type, const Value& value, const SaveGameManager* ids) {
  if (const auto* v = std::get_if<Vec2>(&value.content)) return ListOf(v->x, v->y);
  if (const auto* v = std::get_if<Vec3>(&value.content)) return ListOf(v->x, v->y, v->z);
  if (const auto* color = std::get_if<Color>(&value.content)) return ListOf(color->r, color->g, color->b, color->a);
  if (type.kind == Type::Kind::Object) return SaveObject(value.As<Ref<Object>>(), ids);
  if (type.kind == Type::Kind::Component) return SaveComponent(value.As<Ref<Component>>(), ids);
  // Of the types that Serves admits, just the quaternion is left here.
  const auto turn = FromValue<Quaternion>(value);
  return ListOf(turn.x, turn.y, turn.z, turn.w);
}

Value Load(const Type& type, const Value::List& items, const SaveGameManager* ids) {
  if (type.kind == Type::Kind::Object) return LoadObject(items, ids);
  if (type.kind == Type::Kind::Component) return LoadComponent(type, items, ids);
  if (type.kind == Type::Kind::Vec2) return {std::make_from_tuple<Vec2>(Floats<2>(items))};
  if (type.kind == Type::Kind::Vec3) return {std::make_from_tuple<Vec3>(Floats<3>(items))};
  const auto [a, b, c, d] = Floats<4>(items);
  return type.kind == Type::Kind::Color ? Value{Color{a, b, c, d}} : ToValue(Quaternion{a, b, c, d});
}

// Saving and loading both count in this list, so it must keep the order of Components().
std::vector<Ref<Component>> ComponentsOfClass(Ref<Object> object, const Type& type) {
  std::vector<Ref<Component>> components = object->Components();
  std::erase_if(components, [&](Ref<Component> component) { return &component->GetType() != &type; });
  return components;
}

}  // namespace ValueSerializers
