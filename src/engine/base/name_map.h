#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small map from names that keeps the order in which they were added.
template <class T>
class NameMap {
 public:
  using Entry = std::pair<std::string, T>;

  // Null when the name is absent; good until the map changes.
  T* Find(std::string_view name) {
    const auto entry = std::ranges::find(entries_, name, &Entry::first);
    return entry == entries_.end() ? nullptr : &entry->second;
  }
  const T* Find(std::string_view name) const { return const_cast<NameMap*>(this)->Find(name); }
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }

  // Throws when the name is absent.
  const T& operator[](std::string_view name) const {
    if (const T* value = Find(name)) return *value;
    throw std::out_of_range("nothing is named '" + std::string(name) + "' here");
  }

  // A name that is set again keeps its place.
  T& Set(std::string_view name, T value) {
    if (T* present = Find(name)) return *present = std::move(value);
    return entries_.emplace_back(std::string(name), std::move(value)).second;
  }
  T& FindOrAdd(std::string_view name) {
    T* present = Find(name);
    return present ? *present : Set(name, T{});
  }
  bool Remove(std::string_view name) {
    return std::erase_if(entries_, [&](const Entry& entry) { return entry.first == name; }) > 0;
  }

  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};
