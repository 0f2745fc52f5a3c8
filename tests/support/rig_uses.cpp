/*
 * Loads each rig and holds it against the list of uses. The checks are EXPECTs, which let the run
 * go on, so one run tells everything that the rigs lack.
 */
#include "support/rig_uses.h"

#include <gmock/gmock.h>

#include "engine/skeleton/rig.h"

void ExpectRigsHave(std::span<const RigUses> uses) {
  for (const RigUses& use : uses) {
    const std::shared_ptr<const Rig> rig = Rig::Load(use.rig);
    for (const auto& [name, events] : use.animations) {
      const Animation* animation = rig->FindAnimation(name);
      if (animation == nullptr) {
        ADD_FAILURE() << use.rig << " has no animation " << name;
        // The checks below read the animation, so a missing one is reported and passed over.
        continue;
      }
      EXPECT_GT(animation->length, 0) << use.rig << ": " << name;
      std::vector<std::string> raised;
      for (const Animation::Event& event : animation->events) raised.push_back(event.name);
      // Duplicates count: an event raised twice must be listed twice.
      EXPECT_THAT(raised, testing::UnorderedElementsAreArray(events)) << use.rig << ": " << name;
    }
    for (const std::string& bone : use.bones) EXPECT_TRUE(rig->FindBone(bone)) << use.rig << " has no bone " << bone;
    for (const std::string& skin : use.skins) EXPECT_TRUE(rig->skins.Find(skin)) << use.rig << " has no skin " << skin;
  }
}
