/*
 * Parses short sound tables from strings and checks the records that come out, the faults that are
 * reported and the faults that throw. The helpers wrap a fragment in a full table with one subroom
 * and one object, parse it and hand back the part under test, so a test spells out just the
 * animations or attributes that matter to it.
 */
#include "presentation/audio/sound_table.h"

#include "engine/assets/data_node.h"
#include "support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using SoundTableTest = WorldTest;

// The fragment lands on the second line of the text, which is why the reported errors name
// t.xml:2.
std::string WithAnimations(std::string_view animations) {
  return fmt::format(R"(<Sound_Hierarchy><Subrooms_List><Subroom name="S"><Object_List><Object name="O">
<Animations_List>{}</Animations_List></Object></Object_List></Subroom></Subrooms_List></Sound_Hierarchy>)",
                     animations);
}

std::vector<SS_Animation> Animations(std::string_view animations) {
  return SoundsXML::Parse(WithAnimations(animations), "t.xml").subroomsHierarchy[0].ss_objects[0].ss_animations;
}

SS_Clip Clip(std::string_view attributes) {
  return Animations(
             fmt::format(R"(<Animation name="a"><Clips_List><Clip {}/></Clips_List></Animation>)", attributes))[0]
      .ss_clips[0];
}

TEST_F(SoundTableTest, ReadsTheValueFormsAndIgnoresWhatItDoesNotKnow) {
  // A pair takes its first two numbers and drops the 7, and a distance that is not given becomes 2
  // to 20. Both "1" and "true" count as true.
  const SS_Clip clip = Clip(R"(file="a.wav" volume="0.8 1 7" delay="2.5E-1" loop="1" reverb="true" colour="red")");
  EXPECT_EQ(clip.volume, Vec2(0.8f, 1));
  EXPECT_EQ(clip.distance, Vec2(2, 20));
  EXPECT_EQ(clip.delay, 0.25f);
  EXPECT_TRUE(clip.loop && clip.reverb && !clip.stopOnStop);
}

TEST_F(SoundTableTest, ABadPairSilencesItsClipAndADoubledAnimationItsObject) {
  EXPECT_EQ(Clip(R"(file="a.wav" pitch="1")").file, kNoSoundFile);
  // A doubled name empties the object's whole list, so the innocent 'b' goes too.
  EXPECT_TRUE(Animations(R"(<Animation name="a"/><Animation name="b"/><Animation name="a"/>)").empty());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("t.xml:2: expected two numbers"), HasSubstr("'a' stands twice")));
}

TEST_F(SoundTableTest, RefusesTextThatDoesNotFitTheRecords) {
  for (const std::string_view attributes : {R"(delay="soon")", R"(delay="0,5")", R"(loop="yes")", "<"}) {
    EXPECT_THROW(Clip(attributes), DataError) << attributes;
  }
  EXPECT_THROW(SoundsXML::Parse("<Sounds/>", "t.xml"), DataError);
}

TEST_F(SoundTableTest, InheritsOnlyWhatItLacks) {
  SoundsXML table = SoundsXML::Parse(WithAnimations(R"(<Animation name="a"/>)"), "t.xml");
  table.Inherit(SoundsXML::Parse(
      WithAnimations(R"(<Animation name="b"/><Animation name="a"><Clips_List><Clip/></Clips_List></Animation>)"), "c"));
  const std::vector<SS_Animation>& animations = table.FindSubroom("S")->ss_objects.at(0).ss_animations;
  ASSERT_EQ(animations.size(), 2);
  // The table's own 'a' has no clips and stays that way, although the inherited one has a clip:
  // entries are matched by name and not merged. The new 'b' is added behind it.
  EXPECT_TRUE(animations[0].ss_clips.empty());
  EXPECT_EQ(animations[1].name, "b");
}

}  // namespace
