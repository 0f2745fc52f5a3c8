#pragma once

#include "save/component_blocks.h"
#include "save/level_data.h"
#include "save/save_file.h"
#include "save/text_form.h"

// Takes the input for a save file, a snapshot's text, a snapshot's bytes and a component's block in turn, and tells
// whether it was sound as any of them.
inline bool ReadEveryWay(std::string_view input) {
  bool isSound = LevelData::FromText(input) || LevelData::FromText(ToTextForm(AsBytes(input)));
  if (const std::optional<CheckpointTable> table = SaveFile::Parse(input)) {
    isSound = true;
    for (const auto& [level, entries] : *table) {
      for (const SaveEntry& entry : entries) isSound &= !entry.Caption().empty() && LevelData::FromText(entry.Data);
    }
  }
  for (const char* name : {"Keepsake", "Transform", "BoxCollider", "SpriteRenderer", "Camera"}) {
    try {
      GraphReader reader;
      ComponentBlocks::Read(reader, *ComponentBlocks::FindClass(name), AsBytes(input));
      isSound = true;
    } catch (const std::exception&) {
      // It is not a block of this class.
    }
  }
  return isSound;
}
