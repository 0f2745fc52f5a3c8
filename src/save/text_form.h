#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "save/serializer/byte_stream.h"

// A snapshot's bytes as the text that a SaveEntry holds: "NOCOMPRESSION" and their Base64.
std::string ToTextForm(ByteView bytes);
// Also reads "ZipStream:" and the Base64 of a 32-bit length and a zlib stream. Throws BadSaveData.
Bytes FromTextForm(std::string_view text);

namespace CompressionHelper {

std::string Compress(ByteView bytes);
// Nothing for a text in another form. Throws BadSaveData for a broken one.
std::optional<Bytes> Decompress(std::string_view text);

}  // namespace CompressionHelper
