#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "engine/world/value.h"

using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// Saved data that is not what the game would have written.
class BadSaveData : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Data that an older build wrote and this one cannot read, because a class or a member that it needs is gone.
class NoLongerKnown : public BadSaveData {
 public:
  using BadSaveData::BadSaveData;
};

// Numbers are little-endian. A string is its length, seven bits to a byte with the low ones first, and its bytes.
class ByteWriter {
 public:
  template <class Number>
    requires std::is_arithmetic_v<Number>
  void Write(Number number) {
    WriteRaw({reinterpret_cast<const std::uint8_t*>(&number), sizeof number});
  }
  void WriteCount(std::size_t count);
  void WriteString(std::string_view text);
  void WriteRaw(ByteView raw) { bytes.insert(bytes.end(), raw.begin(), raw.end()); }

  Bytes bytes;
};

// Throws BadSaveData rather than read past the end. The views it gives point into its input.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : rest_(bytes) {}

  template <class Number>
    requires std::is_arithmetic_v<Number>
  Number Read() {
    Number number;
    std::memcpy(&number, ReadRaw(sizeof number).data(), sizeof number);
    return number;
  }
  // Refuses more items than the remaining bytes could hold.
  std::size_t ReadCount(std::size_t leastBytesEach = 1);
  std::string_view ReadString();
  ByteView ReadRaw(std::size_t length);
  std::size_t Remaining() const { return rest_.size(); }

 private:
  ByteView rest_;
};
