/*
 * Turns typed C++ values into the dynamic Value and back. TypeOf, ToValue and FromValue pick a
 * Codec at compile time; its Describe gives the Type, Pack builds the Value and Unpack reads it.
 * Containers and optionals call these same functions for what they hold, so nested types work as
 * long as their parts do. Null references and empty optionals become a Value that holds nothing.
 */
#pragma once

#include <optional>
#include <type_traits>

#include "engine/assets/resources.h"
#include "engine/world/component.h"
#include "engine/world/enum_names.h"
#include "engine/world/type.h"

// How each C++ type that a described member can have turns into a Value and back. Any class without a codec of its own
// is taken for a described record.
template <class T>
struct Codec {
  static const Type& Describe() { return Type::OfClass(typeid(T)); }
  // The record is copied into storage of its own, so later changes to the original do not reach
  // the Value. Unpack copies once more.
  static Value Pack(const T& record) { return {Value::Record{&Describe(), std::make_shared<T>(record)}}; }
  static T Unpack(const Value& value) {
    return *static_cast<T*>(Instance::Of(value.As<Value::Record>()).AddressAs(Describe()));
  }
};

template <class T>
const Type& TypeOf() {
  return Codec<T>::Describe();
}
template <class T>
Value ToValue(const T& content) {
  return Codec<T>::Pack(content);
}
// Throws when the value is not a T.
template <class T>
T FromValue(const Value& value) {
  return Codec<T>::Unpack(value);
}

template <class T, Type::Kind kind>
struct SimpleCodec {
  static const Type& Describe() { return Type::Simple(kind); }
  static Value Pack(const T& content) { return {content}; }
  static T Unpack(const Value& value) { return value.As<T>(); }
};
// clang-format off
template <> struct Codec<bool> : SimpleCodec<bool, Type::Kind::Bool> {};
template <> struct Codec<std::int32_t> : SimpleCodec<std::int32_t, Type::Kind::Int> {};
template <> struct Codec<std::int64_t> : SimpleCodec<std::int64_t, Type::Kind::Long> {};
template <> struct Codec<float> : SimpleCodec<float, Type::Kind::Float> {};
template <> struct Codec<double> : SimpleCodec<double, Type::Kind::Double> {};
template <> struct Codec<std::string> : SimpleCodec<std::string, Type::Kind::String> {};
template <> struct Codec<Bytes> : SimpleCodec<Bytes, Type::Kind::Bytes> {};
template <> struct Codec<Vec2> : SimpleCodec<Vec2, Type::Kind::Vec2> {};
template <> struct Codec<Vec3> : SimpleCodec<Vec3, Type::Kind::Vec3> {};
template <> struct Codec<Color> : SimpleCodec<Color, Type::Kind::Color> {};
// clang-format on

const Type& DescribeEnum(const std::type_info& info, std::span<const std::string_view> names);

template <class Enum>
  requires std::is_enum_v<Enum>
struct Codec<Enum> {
  static const Type& Describe() { return DescribeEnum(typeid(Enum), enum_names::kNames<Enum>); }
  // Held as a plain number; the names are only in the described type.
  static Value Pack(Enum content) { return {static_cast<std::int32_t>(content)}; }
  static Enum Unpack(const Value& value) { return static_cast<Enum>(value.As<std::int32_t>()); }
};

template <>
struct Codec<Ref<Object>> {
  static const Type& Describe() { return Type::Simple(Type::Kind::Object); }
  static Value Pack(Ref<Object> object) { return object ? Value{object} : Value{}; }
  static Ref<Object> Unpack(const Value& value) { return value.IsNothing() ? nullptr : value.As<Ref<Object>>(); }
};

template <class T>
struct Codec<Ref<T>> {
  static const Type& Describe() { return Type::OfClass(typeid(T)); }
  // Widened to a Ref of Component whatever T is, so Unpack has to check the class again.
  static Value Pack(Ref<T> component) { return component ? Value{Ref<Component>(component)} : Value{}; }
  static Ref<T> Unpack(const Value& value) {
    if (value.IsNothing()) return nullptr;
    const Ref<Component> component = value.As<Ref<Component>>();
    // A null reference passes as null, but a component of another class throws.
    if (component && !component.Is<T>()) Value::ThrowWrongType();
    return component.As<T>();
  }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
  static const Type& Describe() { return Type::OfClass(typeid(T)); }
  static Value Pack(const std::shared_ptr<T>& record) {
    if (!record) return {};
    if constexpr (std::is_polymorphic_v<T>) {
      // The record may be of a class derived from T. The Value then names that class, and the
      // dynamic_cast to void* gives the start of the whole object, so that type and address match
      // even where T is not the first base. The new pointer shares ownership with `record`.
      T& whole = *record;
      return {Value::Record{&Type::OfClass(typeid(whole)), {record, dynamic_cast<void*>(&whole)}}};
    } else {
      return {Value::Record{&Describe(), record}};
    }
  }
  static std::shared_ptr<T> Unpack(const Value& value) {
    if (value.IsNothing()) return nullptr;
    const auto& record = value.As<Value::Record>();
    // Shares ownership with the Value's instance and points at the T within it. Unlike the plain
    // record codec it copies nothing, so changes through the result show in the Value.
    return {record.instance, static_cast<T*>(Instance::Of(record).AddressAs(Describe()))};
  }
};

template <std::derived_from<Asset> T>
struct Codec<std::shared_ptr<const T>> {
  static const Type& Describe() { return Type::Simple(Type::Kind::String); }
  // Only the path is held. A null asset gives an empty string, which Unpack turns back into null
  // without loading.
  static Value Pack(const std::shared_ptr<const T>& asset) { return {asset ? asset->path : std::string()}; }
  static std::shared_ptr<const T> Unpack(const Value& value) {
    return value.IsNothing() || value.As<std::string>().empty() ? nullptr : T::Load(value.As<std::string>());
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static const Type& Describe() { return TypeOf<T>(); }
  // An optional that holds a null reference also packs as nothing, so it comes back empty.
  static Value Pack(const std::optional<T>& content) { return content ? ToValue(*content) : Value{}; }
  static std::optional<T> Unpack(const Value& value) {
    return value.IsNothing() ? std::nullopt : std::optional(FromValue<T>(value));
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static const Type& Describe() { return Type::ListOf(TypeOf<T>()); }
  static Value Pack(const std::vector<T>& items) {
    Value::List list;
    for (const T& item : items) list.push_back(ToValue<T>(item));
    return {std::move(list)};
  }
  static std::vector<T> Unpack(const Value& value) {
    std::vector<T> items;
    for (const Value& item : value.As<Value::List>()) items.push_back(FromValue<T>(item));
    return items;
  }
};

template <class T, std::size_t length>
struct Codec<std::array<T, length>> {
  static const Type& Describe() { return Type::ArrayOf(TypeOf<T>()); }
  static Value Pack(const std::array<T, length>& items) { return ToValue(std::vector<T>(items.begin(), items.end())); }
  static std::array<T, length> Unpack(const Value& value) {
    // Has to come before the copy, which would write past the end of `items` for a longer list. A
    // shorter one, such as 2 items for an array of 3, is refused as well.
    if (value.As<Value::List>().size() != length) Value::ThrowWrongType();
    std::array<T, length> items{};
    std::ranges::copy(FromValue<std::vector<T>>(value), items.begin());
    return items;
  }
};

template <class T>
struct Codec<NameMap<T>> {
  static const Type& Describe() { return Type::MapOf(TypeOf<std::string>(), TypeOf<T>()); }
  static Value Pack(const NameMap<T>& entries) {
    Value::Map map;
    // Entry i of `keys` belongs to entry i of `values`, so the two lists must grow together.
    for (const auto& [name, content] : entries) {
      map.keys.push_back({name});
      map.values.push_back(ToValue<T>(content));
    }
    return {std::move(map)};
  }
  static NameMap<T> Unpack(const Value& value) {
    const auto& map = value.As<Value::Map>();
    NameMap<T> entries;
    // With fewer values than keys, `at` throws.
    for (std::size_t i = 0; i < map.keys.size(); ++i)
      entries.Set(map.keys[i].As<std::string>(), FromValue<T>(map.values.at(i)));
    return entries;
  }
};
