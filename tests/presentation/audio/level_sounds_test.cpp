/*
 * Compares the sound tables with the levels they belong to and lists the names that lead nowhere.
 * A checker parses one table and looks up its subrooms, animated objects, animations, bones and
 * clips in the loaded world and among the sound files. The tests load each level, let a frame pass
 * and only then run the checker, so the objects must already exist when it looks. The last test
 * uses tables with known gaps to show that the checker does report them.
 */
#include "core/animation/animations_framework.h"
#include "engine/assets/data_node.h"
#include "engine/audio/sound_clip.h"
#include "engine/world/levels.h"
#include "presentation/audio/sound_table.h"
#include "support/cellar_test.h"

namespace {

// Holds a table against the loaded level. The game itself says nothing of an entry that it never comes to.
class TableCheck {
 public:
  explicit TableCheck(const std::string& path) : table_(SoundsXML::Parse(Resources::Read(path), path)) {
    for (const SS_Subroom& subroom : table_.subroomsHierarchy) CheckSubroom(subroom);
    for (const SS_Manual& manual : table_.manualsHierarchy) {
      for (const SS_Clip& clip : manual.ss_clips) CheckFile(clip.file);
    }
  }

  // An entry gives the kind and then the name, such as "clip lost.wav".
  std::vector<std::string> lacking;

 private:
  void CheckSubroom(const SS_Subroom& subroom) {
    Expect(World::Find(subroom.name).Get(), "subroom", subroom.name);
    CheckFile(subroom.musicfile);
    for (const SS_Enviroment& ambience : subroom.ss_eviroments) CheckFile(ambience.file);
    for (const SS_Object& entry : subroom.ss_objects) {
      const std::shared_ptr<const Rig> rig = RigOf(subroom, entry);
      // What is made from a template while the game runs is not there yet.
      Expect(rig || entry.name.ends_with("(Clone)"), "animated object", entry.name);
      for (const SS_Animation& animation : entry.ss_animations) {
        // Without a rig, animations and bones pass, so a missing object is told once and not again
        // for each of its entries. The clip files are checked all the same.
        Expect(!rig || rig->FindAnimation(animation.name), "animation", entry.name + "/" + animation.name);
        for (const SS_Clip& clip : animation.ss_clips) {
          Expect(!rig || clip.helper.empty() || rig->FindBone(clip.helper), "bone", clip.helper);
          CheckFile(clip.file);
        }
      }
    }
  }

  // An object counts only if the table places it in this very subroom. That is compared by
  // address, so the subroom must be the element held in the table and not a copy of it.
  std::shared_ptr<const Rig> RigOf(const SS_Subroom& subroom, const SS_Object& entry) {
    for (const Ref<Object>& object : World::AllObjects()) {
      const Ref<AnimationsFramework> animations = object->Find<AnimationsFramework>();
      if (!animations || object->name != entry.name || table_.FindSubroomOf(object) != &subroom) continue;
      // Has to come before the skeleton is read. A match without a skeleton doesn't end the
      // search, since another object may bear the same name.
      animations->LookForSkeletonAnimation();
      if (animations->skeletonAnimation) return animations->skeletonAnimation->GetRig();
    }
    return nullptr;
  }

  // An entry that stands for no sound passes without a file.
  void CheckFile(const std::string& file) { Expect(file == kNoSoundFile || ResolveSoundFile(file), "clip", file); }

  void Expect(bool present, std::string_view kind, std::string_view name) {
    if (!present) lacking.push_back(fmt::format("{} {}", kind, name));
  }

  SoundsXML table_;
};

class LevelSoundsTest : public CellarTest {
 protected:
  static std::vector<std::string> Lacking(const std::string& level, const std::string& table) {
    LoadLevel(level);
    // Gives the level's objects one frame before they are looked up.
    RunFrames(1);
    std::vector<std::string> lacking = TableCheck(fmt::format("Sounds/{}.xml", table)).lacking;
    // The list was taken out beforehand, so the world can be emptied for the next level.
    World::Clear();
    return lacking;
  }
};

TEST_F(LevelSoundsTest, EveryTableNamesOnlyWhatItsLevelHas) {
  for (const DataNode& entry : Resources::Yaml("levels/order.yaml").Entries()) {
    const std::string& level = entry.Key();
    // Levels that aren't built or have no table of their own are passed over.
    if (!Levels::IsBuilt(level) || !Resources::Resolve(fmt::format("Sounds/{}.xml", level))) continue;
    EXPECT_THAT(Lacking(level, level), testing::IsEmpty()) << level;
  }
  EXPECT_THAT(Lacking("test_cellar", "Common"), testing::IsEmpty());
}

TEST_F(LevelSoundsTest, TheCheckFindsWhatALevelLacks) {
  // The list must match exactly, so each gap has to be told once and nothing else with it.
  EXPECT_THAT(Lacking("test_sounds", "test_sounds"), testing::ElementsAre("animated object Absent"));
  EXPECT_THAT(Lacking("test_sounds_next", "test_sounds_next"), testing::ElementsAre("clip lost.wav"));
}

}  // namespace
