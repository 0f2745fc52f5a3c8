#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/drawing.h"

// The files in which the baker hands drawings to the game. They are made and read on the same kind of machine.
// Decoding what is damaged throws std::runtime_error, which the callers that know the file's name pass on with it.
namespace DrawingFile {

inline constexpr const char* kExtension = ".drawing";

using SharePage = std::function<std::shared_ptr<const TexturePage>(const TexturePage&)>;

std::string Encode(const Drawing& drawing);
Drawing Decode(std::string_view bytes, const SharePage& share);

std::string EncodePixels(std::span<const std::byte> pixels);
std::vector<std::uint8_t> DecodePixels(std::string_view bytes, std::size_t size);

}  // namespace DrawingFile
