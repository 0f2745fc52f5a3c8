#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/world/guard.h"
#include "engine/world/ref.h"

template <class Signature = void()>
class Delegate;

// A list of handlers, run in the order they were added. A handler may change the list; that counts from the next call.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
 public:
  using Handler = std::function<Result(Args...)>;

  // A handler for good, or one that is no longer called once `owner` is destroyed: a lambda or a method of the owner.
  void Add(Handler handler) { entries_.push_back({std::move(handler), {}, false}); }
  void Add(Ref<Component> owner, Handler handler) {
    std::erase_if(entries_, [](const Entry& entry) { return entry.IsOrphan(); });
    entries_.push_back({std::move(handler), owner, true});
  }
  template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
  void Add(Owner* owner, Method method) {
    Add(owner, Handler([owner, method](Args... args) { return (owner->*method)(args...); }));
  }
  // The handlers that `other` has at this moment.
  void AddAll(const Delegate& other) { entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end()); }

  void Remove(Ref<Component> owner) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.owned && entry.owner == owner; });
  }
  void Clear() { entries_.clear(); }
  bool HasHandlers() const {
    return std::ranges::any_of(entries_, [](const Entry& entry) { return !entry.IsOrphan(); });
  }

  // Gives the last handler's answer, if they answer.
  Result operator()(Args... args) const {
    if constexpr (std::is_void_v<Result>) {
      ForEach([&](const Handler& handler) { handler(args...); });
    } else {
      Result answer{};
      ForEach([&](const Handler& handler) { answer = handler(args...); });
      return answer;
    }
  }
  // Runs every handler and tells whether any said yes.
  bool Any(Args... args) const {
    bool any = false;
    ForEach([&](const Handler& handler) { any = handler(args...) || any; });
    return any;
  }

 private:
  struct Entry {
    Handler handler;
    Ref<Component> owner;
    bool owned;

    bool IsOrphan() const { return owned && !owner; }
  };

  template <class Call>
  void ForEach(Call call) const {
    for (const Entry& entry : std::vector(entries_)) {
      if (!entry.IsOrphan()) Guarded(entry.owner, [&] { call(entry.handler); });
    }
  }

  std::vector<Entry> entries_;
};
