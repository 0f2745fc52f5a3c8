#pragma once

#include "engine/world/component.h"

// Holds a component's flag up for as long as it lives, so that a sequence which is stopped halfway lowers it too.
class [[nodiscard]] RaisedFlag {
 public:
  RaisedFlag(Ref<Component> owner, bool& flag) : owner_(owner), flag_(flag) { flag_ = true; }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;
  ~RaisedFlag() {
    if (owner_) flag_ = false;
  }

 private:
  Ref<Component> owner_;
  bool& flag_;
};
