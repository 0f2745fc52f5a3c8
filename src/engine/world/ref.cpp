#include "engine/world/ref.h"

namespace {

// Slot 0 is that of empty references, and never has their generation.
constexpr std::uint32_t kOnlyTheEmptySlot[] = {1};

struct Slots {
  std::vector<std::uint32_t> generations{kOnlyTheEmptySlot[0]};
  std::vector<std::uint32_t> free;
};

// Never destroyed: class-wide references are read until the very end.
Slots& GetSlots() {
  static Slots* const slots = new Slots;
  return *slots;
}

}  // namespace

constinit const std::uint32_t* Lifetime::generations_ = kOnlyTheEmptySlot;

Lifetime Lifetime::Begin() {
  Slots& slots = GetSlots();
  if (slots.free.empty()) {
    slots.free.push_back(static_cast<std::uint32_t>(slots.generations.size()));
    slots.generations.push_back(0);
    generations_ = slots.generations.data();
  }
  Lifetime lifetime;
  lifetime.slot_ = slots.free.back();
  lifetime.generation_ = slots.generations[lifetime.slot_];
  slots.free.pop_back();
  return lifetime;
}

void Lifetime::End() const {
  if (!Lasts()) return;
  ++GetSlots().generations[slot_];
  GetSlots().free.push_back(slot_);
}

void ThrowEmptyRef(const char* function) {
  const std::string_view signature = function;  // "... [T = Glimkin]"
  const std::size_t name = signature.rfind("= ") + 2;
  throw std::logic_error(fmt::format("followed an empty Ref<{}>", signature.substr(name, signature.size() - name - 1)));
}
