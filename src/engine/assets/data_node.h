#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

// Bad data. The text starts with the file and the line, and says what was expected.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One node of a YAML file, which knows where it was written. Every accessor throws a DataError when the node is not
// what was asked for.
class DataNode {
 public:
  // Refuses a key that stands twice in one map.
  static DataNode Parse(const std::string& text, std::string fileName);

  bool IsEmpty() const { return kind_ == Kind::Empty; }
  bool IsScalar() const { return kind_ == Kind::Scalar; }
  bool IsList() const { return kind_ == Kind::List; }
  bool IsMap() const { return kind_ == Kind::Map; }
  bool IsNumber() const;

  const std::string& Text() const;
  bool Bool() const;
  int Int() const;
  float Float() const;
  Vec2 AsVec2() const;    // [x, y]
  Vec3 AsVec3() const;    // [x, y, z]
  Color AsColor() const;  // "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a]

  std::span<const DataNode> Items() const;
  // The items of a list, or any other node as a list of one.
  std::span<const DataNode> OneOrMany() const;
  // The values of a map in written order, each with its Key(). An empty node counts as an empty map.
  std::span<const DataNode> Entries() const;
  const std::string& Key() const { return key_; }
  const DataNode* Find(std::string_view key) const;
  const DataNode& operator[](std::string_view key) const;
  void AllowOnly(std::initializer_list<std::string_view> keys) const;

  const std::string& File() const { return *file_; }
  int Line() const { return line_; }
  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  friend class DataNodeParser;
  enum class Kind { Empty, Scalar, List, Map };

  Kind kind_ = Kind::Empty;
  std::string key_;
  std::string text_;
  std::vector<DataNode> children_;
  std::shared_ptr<const std::string> file_;
  int line_ = 0;
};
