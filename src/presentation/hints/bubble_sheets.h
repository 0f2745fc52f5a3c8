#pragma once

#include <memory>
#include <string_view>

#include "engine/base/name_map.h"

struct Sprite;

// The drawings in a level's folder "bubbles".
namespace BubbleSheets {

inline constexpr std::string_view kSpeech = "_Speech";
inline constexpr std::string_view kThoughts = "_Thought";
inline constexpr std::string_view kDreams = "_Dreams";
inline constexpr std::string_view kSecondDreams = "_DreamsA";

using Pictures = NameMap<std::shared_ptr<const Sprite>>;

// The loaded level's, in the order of their names; none when it has no such sheet.
Pictures Load(std::string_view sheet);

}  // namespace BubbleSheets
