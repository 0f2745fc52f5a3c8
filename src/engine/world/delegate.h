#pragma once

#include <functional>
#include <memory>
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
  void Add(Handler handler) { Entries().push_back({std::move(handler), {}, false}); }
  void Add(Ref<Component> owner, Handler handler) {
    std::erase_if(Entries(), [](const Entry& entry) { return entry.IsOrphan(); });
    Entries().push_back({std::move(handler), owner, true});
  }
  template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
  void Add(Owner* owner, Method method) {
    Add(owner, Handler([owner, method](Args... args) { return (owner->*method)(args...); }));
  }
  // The handlers that `other` has at this moment.
  void AddAll(const Delegate& other) {
    if (!other.entries_) return;
    const std::shared_ptr<const std::vector<Entry>> theirs = other.entries_;
    Entries().insert(Entries().end(), theirs->begin(), theirs->end());
  }

  void Remove(Ref<Component> owner) {
    if (entries_) std::erase_if(Entries(), [&](const Entry& entry) { return entry.owned && entry.owner == owner; });
  }
  void Clear() { entries_.reset(); }
  bool HasHandlers() const {
    return entries_ && std::ranges::any_of(*entries_, [](const Entry& entry) { return !entry.IsOrphan(); });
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

  // The list as it is when the call begins: a handler that changes it gets a list of its own, and this one stays.
  template <class Call>
  void ForEach(Call call) const {
    if (!entries_) return;
    const std::shared_ptr<const std::vector<Entry>> calling = entries_;
    for (const Entry& entry : *calling) {
      if (!entry.IsOrphan()) Guarded(entry.owner, [&] { call(entry.handler); });
    }
  }

  // The list to change, made this delegate's own first if a call or a copy still shares it.
  std::vector<Entry>& Entries() {
    if (!entries_) {
      entries_ = std::make_shared<std::vector<Entry>>();
    } else if (entries_.use_count() > 1) {
      entries_ = std::make_shared<std::vector<Entry>>(*entries_);
    }
    return *entries_;
  }

  std::shared_ptr<std::vector<Entry>> entries_;
};
