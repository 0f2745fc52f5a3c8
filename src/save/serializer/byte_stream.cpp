/*
 * Puts numbers, counts and strings into bytes and takes them out again. ByteReader takes
 * everything through ReadRaw, which checks the length against what is left before it moves on, so
 * the other methods need no bounds check of their own.
 */
#include "save/serializer/byte_stream.h"

#include <bit>
#include <utility>

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

namespace {

constexpr std::uint8_t kMoreFollows = 0x80;

}  // namespace

void ByteWriter::WriteCount(std::size_t count) {
  if (!std::in_range<std::int32_t>(count)) throw std::length_error("too much to be saved");
  Write(static_cast<std::int32_t>(count));
}

void ByteWriter::WriteString(std::string_view text) {
  std::size_t length = text.size();
  // A length of 300 becomes 0xAC, its low seven bits with the top bit set, and then 0x02.
  for (; length >= kMoreFollows; length >>= 7) bytes.push_back(static_cast<std::uint8_t>(length | kMoreFollows));
  bytes.push_back(static_cast<std::uint8_t>(length));
  WriteRaw(AsBytes(text));
}

std::size_t ByteReader::ReadCount(std::size_t leastBytesEach) {
  const auto count = Read<std::int32_t>();
  // Dividing avoids a product that could overflow. With 10 bytes left and 2 for each item, a count
  // of 5 passes and 6 throws.
  if (count < 0 || static_cast<std::size_t>(count) > Remaining() / leastBytesEach)
    throw BadSaveData("a count is more than the data can hold");
  return count;
}

std::string_view ByteReader::ReadString() {
  std::uint64_t length = 0;
  // Five groups at most, with shifts from 0 to 28.
  for (int shift = 0; shift < 32; shift += 7) {
    const auto group = Read<std::uint8_t>();
    length |= static_cast<std::uint64_t>(group & ~kMoreFollows) << shift;
    if (!(group & kMoreFollows)) return AsText(ReadRaw(length));
  }
  throw BadSaveData("a string's length does not end");
}

ByteView ByteReader::ReadRaw(std::size_t length) {
  if (length > Remaining()) throw BadSaveData("the data ends too soon");
  return std::exchange(rest_, rest_.subspan(length)).first(length);
}
