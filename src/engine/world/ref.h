#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>
#include <utility>

// Tells whether an object or component still exists, also after its memory is gone.
class Lifetime {
 public:
  Lifetime() = default;
  static Lifetime Begin();
  void End() const;
  bool Lasts() const { return generations_[slot_] == generation_; }

 private:
  static constinit const std::uint32_t* generations_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// What a Ref can point at.
class Referable {
 public:
  Referable() = default;
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;
  ~Referable() { lifetime.End(); }

  const Lifetime lifetime = Lifetime::Begin();
};

[[noreturn]] void ThrowEmptyRef(const char* function);

// A reference to an object or component. It reads as empty once its target is destroyed, and following an empty one
// throws. T need only be declared.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), lifetime_(target ? target->lifetime : Lifetime{}) {}
  template <class Derived>
    requires std::convertible_to<Derived*, T*>
  Ref(const Ref<Derived>& other) : Ref(other.Get()) {}

  // Null when empty. Never keep it across a wait.
  T* Get() const { return lifetime_.Lasts() ? target_ : nullptr; }
  explicit operator bool() const { return lifetime_.Lasts(); }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!lifetime_.Lasts()) ThrowEmptyRef(__PRETTY_FUNCTION__);
    return target_;
  }

  // Empty when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }
  template <class U>
  bool Is() const {
    return dynamic_cast<U*>(Get()) != nullptr;
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* target_ = nullptr;
  Lifetime lifetime_;
};
