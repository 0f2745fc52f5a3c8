/*
 * Converts bytes to text and back, plainly as Base64 or compressed with zlib first. The prefix of
 * the text tells the two forms apart, and FromTextForm reads both. A compressed text carries the
 * original length in front of the stream, so Decompress can check it and Inflate can reserve the
 * whole result beforehand.
 */
#include "save/text_form.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>

namespace {

constexpr std::string_view kPlain = "NOCOMPRESSION";
constexpr std::string_view kCompressed = "ZipStream:";
// A hundred times the largest level's snapshot.
constexpr std::int32_t kMostInflatedBytes = 32 << 20;

constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr auto kDigitValues = [] {
  std::array<std::int8_t, 256> values;
  values.fill(-1);
  for (std::size_t i = 0; i < kDigits.size(); ++i) values[kDigits[i]] = static_cast<std::int8_t>(i);
  return values;
}();

std::string WithBase64(std::string_view prefix, ByteView bytes) {
  std::string text(prefix);
  // The text is filled with `=` at its final length, so the padding is already there when the
  // digits run out. The single byte 77 gives the digits 19 and 16, T and Q, and thus `TQ==`.
  text.resize(prefix.size() + (bytes.size() + 2) / 3 * 4, '=');
  char* next = text.data() + prefix.size();
  std::uint32_t bits = 0;
  int held = 0;
  for (const std::uint8_t byte : bytes) {
    bits = bits << 8 | byte;
    for (held += 8; held >= 6; held -= 6) *next++ = kDigits[bits >> (held - 6) & 63];
  }
  if (held > 0) *next = kDigits[bits << (6 - held) & 63];
  return text;
}

Bytes FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) throw BadSaveData("the Base64 text is cut short");
  // At most two go; a third is left over and fails below as a foreign character.
  for (int padding = 0; padding < 2 && text.ends_with('='); ++padding) text.remove_suffix(1);
  // `TQ` makes 2 * 3 / 4 = 1 byte, and the four bits left over are dropped.
  Bytes bytes(text.size() * 3 / 4);
  std::uint8_t* next = bytes.data();
  std::uint32_t bits = 0;
  int held = 0;
  for (const unsigned char digit : text) {
    if (kDigitValues[digit] < 0) throw BadSaveData("the Base64 text has a foreign character");
    bits = bits << 6 | kDigitValues[digit];
    held += 6;
    if (held >= 8) *next++ = static_cast<std::uint8_t>(bits >> (held -= 8));
  }
  return bytes;
}

// Stops when the result is full or the stream ends.
Bytes Inflate(ByteView compressed, std::size_t length) {
  Bytes bytes(length);
  if (bytes.empty()) return bytes;
  z_stream stream{.next_in = compressed.data(),
                  .avail_in = static_cast<uInt>(compressed.size()),
                  .next_out = bytes.data(),
                  .avail_out = static_cast<uInt>(length)};
  if (inflateInit(&stream) != Z_OK) throw std::bad_alloc();
  const int result = inflate(&stream, Z_FINISH);
  // Comes before the check, so that a throw does not leak zlib's memory.
  inflateEnd(&stream);
  // Z_BUF_ERROR with no room left means that the result is full, which is accepted; with room
  // left, the input ran out too soon.
  if (result != Z_STREAM_END && (result != Z_BUF_ERROR || stream.avail_out > 0))
    throw BadSaveData("the compressed stream is broken");
  return bytes;
}

}  // namespace

std::string ToTextForm(ByteView bytes) { return WithBase64(kPlain, bytes); }

Bytes FromTextForm(std::string_view text) {
  if (text.starts_with(kPlain)) return FromBase64(text.substr(kPlain.size()));
  if (std::optional<Bytes> bytes = CompressionHelper::Decompress(text)) return std::move(*bytes);
  throw BadSaveData("data parameter must be either a byte[] or a base64 encoded string");
}

std::string CompressionHelper::Compress(ByteView bytes) {
  uLongf length = compressBound(bytes.size());
  Bytes stream(length);
  // `length` goes in as the room there is and comes out as the bytes used, so just those are
  // written.
  if (compress(stream.data(), &length, bytes.data(), bytes.size()) != Z_OK) throw std::bad_alloc();
  ByteWriter out;
  out.WriteCount(bytes.size());
  out.WriteRaw({stream.data(), length});
  return WithBase64(kCompressed, out.bytes);
}

std::optional<Bytes> CompressionHelper::Decompress(std::string_view text) {
  if (!text.starts_with(kCompressed)) return std::nullopt;
  const Bytes buffer = FromBase64(text.substr(kCompressed.size()));
  ByteReader in(buffer);
  const auto length = in.Read<std::int32_t>();
  // Checked before Inflate reserves memory; a negative length would turn into a huge size there.
  if (length < 0 || length > kMostInflatedBytes) throw BadSaveData("the compressed data claims too great a length");
  return Inflate(in.ReadRaw(in.Remaining()), length);
}
