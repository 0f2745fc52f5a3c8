#pragma once

#include <algorithm>
#include <vector>

// The components of one kind that are active and enabled, in the order they became so, for the part of the engine that
// serves them. Each joins in OnEnable and leaves in OnDisable.
template <class T>
class LiveSet {
 public:
  static void Join(T* component) { members_.push_back(component); }
  static void Leave(T* component) { std::erase(members_, component); }
  // Run no game code while walking this.
  static const std::vector<T*>& All() { return members_; }

 private:
  static inline std::vector<T*> members_;
};
