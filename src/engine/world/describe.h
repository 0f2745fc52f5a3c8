#pragma once

#include <functional>
#include <type_traits>

#include "engine/world/codec.h"

// One description, in the class's own source file, makes a class known to the level loader, the save system and the
// playtest driver:
//
//   DESCRIBE(npc_1_01_Spider, AItem) {
//     FIELD(hissDistance);          // level data can set it
//     STORED(eatCount);             // the same, and checkpoints store it
//     MESSAGE(LapCompleted);        // Object::Send can call it by name
//     STATES(Hidden, Down, Eating); // binds those of Hidden_Enter, Hidden_Update, Hidden_Exit, ... that exist
//   }
//   REGISTER(item_0_01_Stool, AItem);  // a class with nothing to name
//
// A class whose description names something private declares `friend Description<TheClass>;`.
template <class T>
struct Description;

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(Type& type) : type_(type) {}

  template <class Pointer>
  Member& Field(std::string_view name, Pointer field) {
    const auto reach = [field](void* owner) -> auto& {
      if constexpr (std::is_member_pointer_v<Pointer>) {
        return static_cast<T*>(owner)->*field;
      } else {
        return *field;
      }
    };
    using Content = std::remove_reference_t<decltype(reach(nullptr))>;
    return Add({.name = std::string(name),
                .type = &TypeOf<Content>(),
                .isData = true,
                .isStatic = !std::is_member_pointer_v<Pointer>,
                .get = [reach](void* owner) { return ToValue<Content>(reach(owner)); },
                .set = [reach](void* owner, const Value& value) { reach(owner) = FromValue<Content>(value); }});
  }

  // Something that playtests can look at. Getters and setters are methods, or functions that take the instance first.
  template <class Getter>
  Member& Shown(std::string_view name, Getter getter) {
    return Add({.name = std::string(name),
                .type = &TypeOf<ResultOf<Getter>>(),
                .isProperty = true,
                .get = [getter](void* owner) {
                  return ToValue<ResultOf<Getter>>(std::invoke(getter, *static_cast<T*>(owner)));
                }});
  }

  // Like a field: level data can set it, and a copy takes it over.
  template <class Getter, class Setter>
  Member& Property(std::string_view name, Getter getter, Setter setter) {
    Member& member = Shown(name, getter);
    member.isData = true;
    member.set = [setter](void* owner, const Value& value) {
      std::invoke(setter, *static_cast<T*>(owner), FromValue<ResultOf<Getter>>(value));
    };
    return member;
  }

  // For checkpoints alone, so its setter runs only in a restore.
  template <class Getter, class Setter>
  Member& StoredProperty(std::string_view name, Getter getter, Setter setter) {
    Member& member = Property(name, getter, setter);
    member.isData = false;
    member.serializeThis = true;
    return member;
  }

  // A stored member that the class no longer has. Checkpoints of older builds hold it; its value is read and dropped.
  template <class Content>
  void Retired(std::string_view name) {
    type_.retiredMembers.push_back({.name = std::string(name), .owner = &type_, .type = &TypeOf<Content>()});
  }

  template <class Owner, class... Argument>
  void Message(std::string_view name, void (Owner::*method)(Argument...)) {
    type_.messages.Set(name, [method](Component& receiver, [[maybe_unused]] const Value& argument) {
      (static_cast<T&>(receiver).*method)(FromValue<std::remove_cvref_t<Argument>>(argument)...);
    });
  }

  void AddState(StateSteps steps) { type_.states.push_back(steps); }
  // `Call` is a generic lambda that can only be called when the class has the step.
  template <class Call>
  static StateStep BindStep(Call) {
    if constexpr (!std::is_invocable_v<Call, T&>) {
      return nullptr;
    } else if constexpr (std::is_void_v<std::invoke_result_t<Call, T&>>) {
      return [](Component& self) { return Call()(static_cast<T&>(self)), SequenceHandle(); };
    } else {
      return [](Component& self) { return self.Run(Call()(static_cast<T&>(self))); };
    }
  }

  void DontStore() { type_.dontStore = true; }
  void DoNotSerializePublic() { type_.doNotSerializePublic = true; }

  template <class Base>
  static bool Register(std::string_view name) {
    Type& type = RegisterClass(typeid(T), name, std::is_base_of_v<Component, T>);
    if constexpr (!std::is_void_v<Base>) {
      type.base = &Type::OfClass(typeid(Base));
      type.toBase = [](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); };
    }
    if constexpr (std::is_default_constructible_v<T> && std::is_base_of_v<Component, T>) {
      type.makeComponent = [] { return std::unique_ptr<Component>(new T()); };
    } else if constexpr (std::is_default_constructible_v<T>) {
      type.makeRecord = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    }
    if constexpr (std::is_base_of_v<Component, T>) {
      type.frameSteps = FrameSteps();
      type.hearsTriggers = HearsTriggers();
    }
    TypeBuilder builder(type);
    Description<T>::Fill(builder);
    return true;
  }

 private:
  template <class Getter>
  using ResultOf = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;

  Member& Add(Member member) { return AddMember(type_, std::move(member)); }

  // A step that the class or a base below Component declares, or that cannot be reached from here, counts as its own,
  // so that only those that certainly do nothing are skipped.
  static unsigned FrameSteps() {
    const auto bit = [](bool declared, FrameStep step) { return declared ? 1u << static_cast<int>(step) : 0u; };
#define DESCRIBE_DECLARES(step) !requires { requires std::is_same_v<decltype(&T::step), void (Component::*)()>; }
    return bit(DESCRIBE_DECLARES(OnPhysicsStep), FrameStep::Physics) |
           bit(DESCRIBE_DECLARES(OnFrame), FrameStep::Frame) |
           bit(DESCRIBE_DECLARES(AfterFrameStep), FrameStep::AfterFrame) |
           bit(DESCRIBE_DECLARES(OnAnimate), FrameStep::Animate) |
           bit(DESCRIBE_DECLARES(OnLateFrame), FrameStep::LateFrame);
#undef DESCRIBE_DECLARES
  }

  static bool HearsTriggers() {
    using Handler = void (Component::*)(Ref<Collider2D>);
    return !requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), Handler>; } ||
           !requires { requires std::is_same_v<decltype(&T::OnTriggerExit), Handler>; };
  }

  Type& type_;
};

// The body that follows has `type`, the TypeBuilder, and `Self`, the class.
#define DESCRIBE(Class, Base)                                                             \
  template <>                                                                             \
  struct Description<Class> {                                                             \
    using Self = Class;                                                                   \
    static void Fill(TypeBuilder<Class>& type);                                           \
    static const bool registered;                                                         \
  };                                                                                      \
  const bool Description<Class>::registered = TypeBuilder<Class>::Register<Base>(#Class); \
  void Description<Class>::Fill([[maybe_unused]] TypeBuilder<Class>& type)
#define DESCRIBE_RECORD(Class) DESCRIBE(Class, void)
#define REGISTER(Class, Base) \
  DESCRIBE(Class, Base) {}    \
  static_assert(true)

#define FIELD(member) type.Field(#member, &Self::member)
#define STORED(member) FIELD(member).serializeThis = true
#define MESSAGE(method) type.Message(#method, &Self::method)

// The class's enumeration is named State. An enter or exit step returns nothing or a Sequence.
#define STATES(...) DESCRIBE_EXPAND(DESCRIBE_EACH_STATE(__VA_ARGS__))

#define DESCRIBE_STEP(step) type.BindStep([](auto& self) -> decltype(self.step()) { return self.step(); })
#define DESCRIBE_EACH_STATE(name, ...)                                                    \
  type.AddState({static_cast<int>(Self::State::name), #name, DESCRIBE_STEP(name##_Enter), \
                 DESCRIBE_STEP(name##_Update), DESCRIBE_STEP(name##_Exit)})               \
      __VA_OPT__(; DESCRIBE_NEXT_STATE DESCRIBE_PARENTHESES(__VA_ARGS__))
#define DESCRIBE_NEXT_STATE() DESCRIBE_EACH_STATE
#define DESCRIBE_PARENTHESES ()
#define DESCRIBE_EXPAND(...) DESCRIBE_EXPAND_8(DESCRIBE_EXPAND_8(DESCRIBE_EXPAND_8(DESCRIBE_EXPAND_8(__VA_ARGS__))))
#define DESCRIBE_EXPAND_8(...) DESCRIBE_EXPAND_2(DESCRIBE_EXPAND_2(DESCRIBE_EXPAND_2(DESCRIBE_EXPAND_2(__VA_ARGS__))))
#define DESCRIBE_EXPAND_2(...) DESCRIBE_EXPAND_1(DESCRIBE_EXPAND_1(__VA_ARGS__))
#define DESCRIBE_EXPAND_1(...) __VA_ARGS__
