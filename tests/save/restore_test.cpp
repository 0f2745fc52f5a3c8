/*
 * Checks that a snapshot, loaded into a freshly built level, brings back what play had changed. A
 * test builds a level from YAML, changes it and calls Restore, which takes the snapshot, clears
 * the world, builds the YAML again, loads the snapshot and runs two frames. Objects have to be
 * looked up again after that, since the old ones went with the world. Changing yaml_ before the
 * restore makes the new level differ from the one in the snapshot, as after an edit to the game.
 * Keepsake is the test component: it has members of many types and a static journal of the
 * messages it received.
 */
#include "engine/navigation/navigation_map.h"
#include "engine/physics/physics.h"
#include "engine/physics/pick_collider.h"
#include "engine/render/camera.h"
#include "engine/render/gui.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/world/time.h"
#include "fixtures/classes/keepsake.h"
#include "save/level_data.h"
#include "save/level_serializer.h"
#include "save/save_game_manager.h"
#include "save/serializer/byte_stream.h"
#include "save/store_shorthand.h"
#include "support/world_test.h"

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::IsSupersetOf, testing::MatchesRegex,
    testing::SizeIs, testing::ThrowsMessage, testing::UnorderedElementsAre;

// Lets the levels below write testItem with a number, and leaves it to StoreItemByDefault to pick
// what is stored of the object and its children.
SHORTHAND(testItem) { StoreItemByDefault(builder, value.Int()); }

namespace {

// A carries two components of one class, so that a reference to the second has to find the right
// one.
constexpr char kTwoKeepsakes[] = R"(
A: {store: true, Keepsake: [{}, {}], /Plain: {active: false}}
B: {store: true, Keepsake: {}}
)";

class RestoreTest : public WorldTest {
 protected:
  void Begin(std::string yaml) {
    yaml_ = std::move(yaml);
    Build(yaml_);
  }
  // Starts the level afresh and restores a snapshot of it as it is now.
  void BeginToRestore(const LoadOptions& options = {}) {
    // The snapshot reads the live world, so it has to be taken before the world is cleared.
    const std::string snapshot = LevelSerializer::SerializeLevel();
    World::Clear();
    Build(yaml_);
    // Emptied after the rebuild, so that the journal holds only what the restore causes.
    Keepsake::journal.clear();
    ASSERT_TRUE(LevelSerializer::LoadNow(snapshot, options));
  }
  // Loading leaves the messages and the end of the restore to the next frame, so frames have to
  // run before the result is read.
  void Restore() {
    BeginToRestore();
    RunFrames(2);
  }
  // Looks the object up anew on each call. The result tests false when there is none at that path,
  // which is how tests check that something is gone.
  static Ref<Object> At(const std::string& path) { return SaveGameManager().GetByName("/" + path); }

  // The text that a restore builds from. Begin sets it; a test may replace or extend it afterwards
  // without touching the running level.
  std::string yaml_;
};

}  // namespace

TEST_F(RestoreTest, StoredMembersComeBack) {
  Begin(kTwoKeepsakes);
  const Ref<Keepsake> second = At("A")->GetAll<Keepsake>()[1];
  Keepsake& before = *At("B")->Get<Keepsake>();
  // notStored gets a value too, to show that it is not carried over: it is 0 again afterwards.
  before.count = before.notStored = 3;
  // Needs more than 32 bits, so a narrower integer on the way would lose it.
  before.ticks = 1LL << 40;
  // A double that would come back slightly different if it passed through a float.
  before.weight = 0.1;
  before.mood = Keepsake::Mood::Cross;
  before.word = "moth";
  before.corner = {1, 2};
  before.place = {3, 4, 5};
  before.tint = {.r = 0.25f, .a = 0.5f};
  before.pair = {6, 7};
  before.labels[1] = "second";
  before.scores.Set("best", {8, 9});
  // Both components share one note, and after the restore they must share one again, not hold two
  // equal copies.
  before.note = second->note = std::make_shared<KeepsakeNote>(KeepsakeNote{"hush", {{"why"}}});
  before.target = At("A/Plain");
  before.partner = second;
  // A null and a repeated entry, so that neither gaps nor duplicates may be dropped from a list.
  before.friends = {At("A"), nullptr, At("A")};
  before.SetEnabled(false);
  Restore();

  const Keepsake& after = *At("B")->Get<Keepsake>();
  EXPECT_EQ(std::tie(after.count, after.notStored, after.ticks, after.weight, after.mood, after.word),
            std::tuple(3, 0, 1LL << 40, 0.1, Keepsake::Mood::Cross, "moth"));
  EXPECT_EQ(std::tie(after.corner, after.place, after.tint),
            std::tuple(Vec2(1, 2), Vec3(3, 4, 5), Color{.r = 0.25f, .a = 0.5f}));
  EXPECT_THAT(after.pair, ElementsAre(6, 7));
  EXPECT_THAT(after.labels, ElementsAre(std::nullopt, "second"));
  EXPECT_THAT(after.scores["best"], ElementsAre(8, 9));
  EXPECT_EQ(after.note->replies.at(0).text, "why");
  EXPECT_EQ(after.target->Path(), "/A/Plain");
  EXPECT_EQ(after.partner, At("A")->GetAll<Keepsake>()[1]);
  // Compares the pointers, not the text of the notes.
  EXPECT_EQ(after.note, after.partner->note);
  EXPECT_EQ(after.friends, (std::vector<Ref<Object>>{At("A"), nullptr, At("A")}));
  EXPECT_FALSE(after.IsEnabled());
}

TEST_F(RestoreTest, ObjectsAreMovedHiddenShownAndDestroyed) {
  Begin(R"(
Moved: {store: true}
Hidden: {store: active}
Shown: {store: active, active: false}
Destroyed: {store: true, /Child: {}}
Shelf: {position: [10, 0], /Hook: {position: [0, 5]}, /Fallen: {store: true}}
)");
  // It leaves the shelf but keeps its place in the world, so it is expected at the shelf's (10, 0)
  // with no parent.
  At("Shelf/Fallen")->SetParent(nullptr);
  const Ref<Object> moved = At("Moved");
  // The hook has no store mark of its own, yet the restore has to find it again as the parent.
  moved->SetParent(At("Shelf/Hook"));
  moved->SetLocalPosition({1, 2, 3});
  moved->SetLocalRotation(250);
  moved->SetLocalScale(Vec2(-1, 2));
  moved->layer = 9;
  moved->tag = "Toy";
  At("Hidden")->SetActive(false);
  At("Shown")->SetActive(true);
  At("Destroyed")->DestroyNow();
  Restore();

  const Object& after = *At("Shelf/Hook/Moved");
  // Shelf (10, 0) plus hook (0, 5) plus the local (1, 2, 3) makes (11, 7, 3).
  EXPECT_EQ(after.Position(), Vec3(11, 7, 3));
  EXPECT_NEAR(after.LocalRotation(), 250, 1e-4);
  // The scale was set from two numbers, which leaves the third at 1.
  EXPECT_EQ(after.LocalScale(), Vec3(-1, 2, 1));
  EXPECT_EQ(std::tie(after.layer, after.tag), std::tuple(9, "Toy"));
  EXPECT_EQ(At("Fallen")->Position(), Vec3(10, 0, 0));
  EXPECT_FALSE(At("Hidden")->IsActive());
  EXPECT_TRUE(At("Shown")->IsActive());
  EXPECT_FALSE(At("Destroyed"));
}

TEST_F(RestoreTest, ComponentsAreAddedAndRemovedAndTheEnginesAreFilled) {
  Begin(R"(
A: {store: true, Keepsake: [{}, {}], SpriteRenderer: {}, BoxCollider: {}, CapsuleCollider: {}, Camera: {}}
B: {store: true, Keepsake: {}}
Wall: {PathObstacle: {outline: [[0, 0], [1, 0], [0, 1]]}}
)");
  const Ref<Object> a = At("A");
  // Removes the first of two, so the restore has to take one component off the rebuilt object and
  // leave the other.
  a->Get<Keepsake>()->DestroyNow();
  a->Get<SpriteRenderer>()->SetEnabled(false);
  a->Get<BoxCollider>()->size = {4, 5};
  a->Get<BoxCollider>()->center = {6, 7};
  a->Get<CapsuleCollider>()->height = 8;
  a->Get<CapsuleCollider>()->SetEnabled(false);
  a->Get<Camera>()->orthographicSize = 3;
  At("B")->Get<Keepsake>()->DestroyNow();
  // The level's text gives B neither a body nor a circle, so the restore has to add both before it
  // can fill them.
  At("B")->Add<Body2D>()->gravityScale = 0;
  At("B")->Add<CircleCollider2D>()->radius = 2;
  // The wall has no store mark, yet whether its obstacle is enabled has to come back.
  At("Wall")->Get<PathObstacle>()->SetEnabled(false);
  Restore();

  EXPECT_THAT(At("A")->GetAll<Keepsake>(), SizeIs(1));
  EXPECT_FALSE(At("A")->Get<SpriteRenderer>()->IsEnabled());
  EXPECT_EQ(At("A")->Get<BoxCollider>()->size, Vec2(4, 5));
  EXPECT_EQ(At("A")->Get<BoxCollider>()->center, Vec2(6, 7));
  EXPECT_EQ(At("A")->Get<CapsuleCollider>()->height, 8);
  EXPECT_FALSE(At("A")->Get<CapsuleCollider>()->IsEnabled());
  EXPECT_EQ(At("A")->Get<Camera>()->orthographicSize, 3);
  EXPECT_FALSE(At("B")->Find<Keepsake>());
  EXPECT_EQ(At("B")->Get<Body2D>()->gravityScale, 0);
  EXPECT_EQ(At("B")->Get<CircleCollider2D>()->radius, 2);
  EXPECT_FALSE(At("Wall")->Get<PathObstacle>()->IsEnabled());
}

TEST_F(RestoreTest, AFollowerKeepsTheBoneItWasBoundTo) {
  Begin(R"(
Stick: {position: [10, 0], skeleton: stick}
Other: {position: [-5, 0], skeleton: stick}
Kite: {store: true, follow: {bone: tip, skeleton: Stick}}
)");
  At("Kite")->Get<BoneFollower>()->Bind("Other", "arm");
  Restore();
  const BoneFollower& after = *At("Kite")->Get<BoneFollower>();
  EXPECT_EQ(std::tie(after.skeletonName, after.boneName), std::tuple("Other", "arm"));
  // Other stands at -5 and Stick at 10, so the position proves which skeleton is really followed,
  // beyond the two names.
  EXPECT_NEAR(At("Kite")->Position().x, -5, 0.001);
}

TEST_F(RestoreTest, ObjectsMadeInPlayAreMadeAgain) {
  Begin(kTwoKeepsakes);
  const Ref<Object> moth = World::Instantiate("Prefabs/TestMoth", {.parent = At("B"), .position = Vec3(1, 2, 0)});
  moth->Child("Wing")->Get<Keepsake>()->count = 4;
  // The prefab brings the feeler along whenever the moth is made, so the restore has to take it
  // off again.
  moth->Child("Feeler")->DestroyNow();
  At("A")->Get<Keepsake>()->partner = moth->Child("Wing")->Get<Keepsake>();
  // This object comes from no prefab: it is stored because it is given an identifier and store
  // information by hand.
  const Ref<Object> crumb = World::Create("Crumb");
  crumb->Add<UniqueIdentifier>();
  crumb->Add<StoreInformation>();
  crumb->Add<Keepsake>()->count = 5;
  EXPECT_THAT(crumb->GetAll<UniqueIdentifier>(), SizeIs(1));
  // A plain clone of a stored object is not made again, as the check for A(Clone) shows.
  World::Clone(At("A"));
  // The second time round they are objects that a restore has made.
  Restore();
  Restore();

  EXPECT_EQ(At("B/TestMoth(Clone)")->Position(), Vec3(1, 2, 0));
  // The snapshot does not hold this member, and the test never sets it, so the 7 has to come with
  // the prefab.
  EXPECT_EQ(At("B/TestMoth(Clone)")->Get<Keepsake>()->notStored, 7);
  EXPECT_FALSE(At("B/TestMoth(Clone)/Feeler"));
  EXPECT_EQ(At("A")->Get<Keepsake>()->partner->object, At("B/TestMoth(Clone)/Wing"));
  EXPECT_EQ(At("A")->Get<Keepsake>()->partner->count, 4);
  EXPECT_EQ(At("Crumb")->Get<Keepsake>()->count, 5);
  EXPECT_FALSE(At("A(Clone)"));
  // Each restore empties the journal first, so both lines come from the second one.
  EXPECT_THAT(Keepsake::journal, IsSupersetOf({"Wing created, restoring, re-created", "Wing restored, restoring"}));
}

TEST_F(RestoreTest, TheMessagesFollowAPhysicsStepInOrderOfRankBehindTheCover) {
  Begin(R"(
First: {store: true, Keepsake: {}}
Boy: {testItem: 2, Keepsake: {}, Body2D: {}}
Unstored: {Keepsake: {}}
Managers: {store: {rank: 1}, Keepsake: {}}
Last: {store: active, Keepsake: {}}
)");
  bool isComplete = false;
  // The restore has to finish while game time stands still, and must leave the scale at 0.
  Time::scale = 0;
  BeginToRestore({.complete = [&] { isComplete = true; }});
  EXPECT_TRUE(LevelSerializer::IsDeserializing);
  // LoadNow has only begun the restore: no message is sent before a frame has run.
  EXPECT_THAT(Keepsake::journal, IsEmpty());

  RunFrames(1);
  // Managers has rank 1 and comes before Boy with 2; the two without a number follow in the
  // level's order. Unstored gets no message.
  EXPECT_THAT(Keepsake::journal, ElementsAre("Managers restored, restoring", "Boy restored, restoring",
                                             "First restored, restoring", "Last restored, restoring"));
  EXPECT_TRUE(isComplete);
  EXPECT_FALSE(LevelSerializer::IsDeserializing);
  EXPECT_EQ(At("Boy")->Position(), Vec3(0)) << "the physics step must not move him from his stored place";
  EXPECT_EQ(Time::scale, 0);
  // The cover is still there, nearly opaque, in the frame that completes the restore.
  ASSERT_THAT(Gui::Elements(), SizeIs(1));
  EXPECT_GT(Gui::Elements()[0].fill.a, 0.9f);

  Time::scale = 1;
  RunSeconds(0.15f);
  EXPECT_THAT(Gui::Elements(), IsEmpty());
}

TEST_F(RestoreTest, ARestoreAskedForAtOnceIsOverInsideTheCall) {
  Begin(kTwoKeepsakes);
  bool isComplete = false;
  // No frame runs between this call and the checks, so the messages and the callback have to
  // happen inside it.
  BeginToRestore({.atOnce = true, .complete = [&] { isComplete = true; }});
  EXPECT_TRUE(isComplete);
  EXPECT_FALSE(LevelSerializer::IsDeserializing);
  EXPECT_THAT(Keepsake::journal, testing::Not(IsEmpty()));
}

TEST_F(RestoreTest, LeavingTheLevelEndsTheRestore) {
  Begin(kTwoKeepsakes);
  BeginToRestore();
  // Cleared between the start of the restore and the frame that would have finished it.
  World::Clear();
  EXPECT_FALSE(LevelSerializer::IsDeserializing);
}

TEST_F(RestoreTest, UnknownObjectsCanBeKept) {
  Begin(kTwoKeepsakes);
  // The snapshot is taken without B, while the rebuilt level has it: by default the restore would
  // remove B.
  At("B")->DestroyNow();
  BeginToRestore({.dontDeleteExistingItems = true});
  RunFrames(2);
  // Works only if the first way kept B; it also makes the next snapshot lack B again, for the
  // second way.
  At("B")->DestroyNow();
  // Now an object in the level does the keeping, with the options left at their defaults. It is in
  // the rebuilt level but not in the snapshot.
  yaml_ += "Guard: {PreserveObjectWhenLoading: {}}";
  Restore();
  EXPECT_TRUE(At("B"));
}

TEST_F(RestoreTest, LevelDataChoosesWhatIsStored) {
  Begin(R"(
Item: {testItem: 100, /Mesh/shut/Bone: {}, /Collider/Box: {}, /Helpers/Hook: {}}
LeftOut: {testItem: 100, store: false, /Mesh: {}}
Still: {store: {without: [Transform, PickCollider]}, Keepsake: {}, BoxCollider: {}}
Narrow: {store: {only: BoxCollider}, Keepsake: {}, BoxCollider: {}}
)");
  const LevelData data = LevelData::Take();
  // A block names its object by id, so the ids have to be turned back into names to be readable
  // here.
  const SaveGameManager ids;
  std::vector<std::string> objects, blocks;
  for (const StoredItem& record : data.StoredObjectNames) objects.push_back(record.GameObjectName);
  for (const StoredData& block : data.StoredItems) blocks.push_back(ids.GetById(block.Name)->name + " " + block.Type);
  // Of the item, Mesh and Collider are stored with the child below each, but not Bone one level
  // deeper, nor Helpers with its hook. "store: false" leaves out the object together with its
  // mesh.
  EXPECT_THAT(objects, ElementsAre("Item", "Mesh", "shut", "Collider", "Box", "Still", "Narrow"));
  // Leaving out PickCollider leaves out the BoxCollider as well, so a class stands for those
  // derived from it. The item's children are recorded as objects but have no blocks.
  EXPECT_THAT(blocks, UnorderedElementsAre("Item Transform", "Still Keepsake", "Narrow BoxCollider"));
  // A misspelt class name is refused as the level is built, with the file and line, instead of
  // quietly leaving out nothing.
  EXPECT_THAT([] { Build("X: {store: {without: Keepsak}}"); }, ThrowsMessage<DataError>(HasSubstr("test.yaml:1")));
}

TEST_F(RestoreTest, AComponentOfAClassThatTheCheckpointNeverNamesStays) {
  Begin(kTwoKeepsakes);
  At("A")->Get<Keepsake>()->DestroyNow();
  // The snapshot knows Keepsake, so the extra one on A is removed. It names neither collider, so
  // their absence from it says nothing about play, and they stay.
  yaml_ = "A: {store: true, Keepsake: [{}, {}], BoxCollider: {}}\nB: {store: true, Keepsake: {}, CapsuleCollider: {}}";
  Restore();
  EXPECT_THAT(At("A")->GetAll<Keepsake>(), SizeIs(1));
  EXPECT_TRUE(At("A")->Find<BoxCollider>());
  EXPECT_TRUE(At("B")->Find<CapsuleCollider>());
}

// As an item whose tap shape a later build drew as another kind: its checkpoint names a shape that it no longer has,
// and holds nothing to bring that back with, so it was made otherwise then and keeps the shape that it has now. What
// play took off an object made as it is now is taken off again.
TEST_F(RestoreTest, AnObjectMadeOtherwiseWhenTheCheckpointWasTakenKeepsWhatALaterBuildGaveIt) {
  Begin(R"(
A: {store: {without: PickCollider}, SphereCollider: {}}
B: {store: {without: PickCollider}, BoxCollider: {}, Keepsake: {}}
C: {store: true, Keepsake: {}}
)");
  // C still has a Keepsake, so the snapshot names the class. Without that, the missing one on B
  // would count as unknown to the checkpoint and would stay.
  At("B")->Get<Keepsake>()->DestroyNow();
  yaml_ = R"(
A: {store: {without: PickCollider}, BoxCollider: {}}
B: {store: {without: PickCollider}, BoxCollider: {}, Keepsake: {}}
C: {store: true, Keepsake: {}}
)";
  Restore();
  EXPECT_TRUE(At("A")->Find<BoxCollider>());
  EXPECT_FALSE(At("A")->Find<SphereCollider>());
  EXPECT_FALSE(At("B")->Find<Keepsake>());
}

TEST_F(RestoreTest, IdsSurviveEditsElsewhereInTheLevel) {
  Begin(kTwoKeepsakes);
  At("B")->Get<Keepsake>()->count = 2;
  const std::string id = SaveGameManager::GetId(At("B"));
  // A is gone and a new object stands first, so B's id cannot depend on its place in the level or
  // on its neighbours.
  yaml_ = "New: {store: true}\nB: {store: true, Keepsake: {notStored: 1}}";
  Restore();
  EXPECT_THAT(id, MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
  EXPECT_EQ(At("B")->Get<Keepsake>()->count, 2);
  // What the snapshot does not hold comes from the edited level, while count comes from the
  // snapshot.
  EXPECT_EQ(At("B")->Get<Keepsake>()->notStored, 1);
}

// What an older build wrote, in which the first block's class is now gone and the last block holds a member that is.
TEST_F(RestoreTest, ACheckpointOfAnOlderBuildIsRestoredAsFarAsThisBuildKnowsIt) {
  Begin(R"(
Light: {store: true}
A: {store: true, Keepsake: {word: level}}
B: {store: true, Keepsake: {word: level}}
C: {store: true, Keepsake: {word: level}}
D: {store: true, Keepsake: {word: level}}
)");
  // The four get equal values, and then one kind of age is given to each of three blocks; the
  // fourth stays as it was, for comparison.
  for (const char* name : {"A", "B", "C", "D"}) {
    Keepsake& keepsake = *At(name)->Get<Keepsake>();
    keepsake.count = 5;
    keepsake.word = "saved";
    keepsake.target = At("Light");
  }
  LevelData data = LevelData::Take();
  // These point into data.StoredItems, so nothing may be added to it or removed from it while they
  // are in use.
  std::vector<StoredData*> keepsakes;
  for (StoredData& block : data.StoredItems) {
    if (block.Type == "Keepsake") keepsakes.push_back(&block);
  }
  ASSERT_THAT(keepsakes, SizeIs(4));
  keepsakes.front()->Type = "KeepsakeOfOld";
  const auto rename = [](StoredData& block, std::string_view from, std::string_view to) {
    std::string text(AsText(block.Data));
    // If the name is not in the block, find gives npos and replace throws, so a changed format
    // cannot pass unnoticed.
    text.replace(text.find(from), from.size(), to);
    block.Data.assign(text.begin(), text.end());
  };
  // The byte before a name is its length, 4 for word and 5 for motto, so it is replaced together
  // with the name. The hex escape ends there only because w and m are no hex digits; a name
  // starting with a to f would need a split literal.
  rename(*keepsakes[1], "\x04word", "\x05motto");  // retired: read and dropped
  rename(*keepsakes[2], "\x04word", "\x04wort");   // unknown: the whole block is left out
  // Blocks need not come in the order A to D, so the objects are found again by the ids in the
  // altered blocks.
  const std::string gone = keepsakes[0]->Name, retired = keepsakes[1]->Name, unknown = keepsakes[2]->Name;
  const std::string snapshot = data.ToText();
  World::Clear();
  Build(yaml_);
  ASSERT_TRUE(LevelSerializer::LoadNow(snapshot));
  RunFrames(2);

  const auto keepsakeOf = [](const std::string& id) { return SaveGameManager().GetById(id)->Get<Keepsake>(); };
  // Without its class the block is skipped, so both members keep what the level gives them: 0 and
  // "level".
  EXPECT_EQ(std::tie(keepsakeOf(gone)->count, keepsakeOf(gone)->word), std::tuple(0, "level"));
  // Only the retired member is dropped: count comes back as 5, while word stays as in the level.
  EXPECT_EQ(std::tie(keepsakeOf(retired)->count, keepsakeOf(retired)->word), std::tuple(5, "level"));
  EXPECT_EQ(std::tie(keepsakeOf(unknown)->count, keepsakeOf(unknown)->word), std::tuple(0, "level"));
  for (const std::string& id : {retired, keepsakes[3]->Name})
    EXPECT_EQ(keepsakeOf(id)->target, At("Light")) << "a reference after what was left out";
  EXPECT_EQ(keepsakeOf(keepsakes[3]->Name)->word, "saved");
  EXPECT_THAT(logged, IsSupersetOf({HasSubstr("KeepsakeOfOld is no class of this build"),
                                    HasSubstr("Keepsake has no member wort any more")}));
}

TEST_F(RestoreTest, ADamagedSnapshotLeavesTheLevelUntouched) {
  Begin(kTwoKeepsakes);
  const LevelData sound = LevelData::Take();
  // The sound snapshot has A active, so a restore that got even partly through would show by
  // switching it on again.
  At("A")->SetActive(false);
  // Each edit breaks one rule: a block short of its last byte, a block with another's bytes,
  // blocks in reverse order, a name that is no id, an id used twice, an object that is its own
  // parent, and layer 32.
  const std::function<void(LevelData&)> damages[] = {
      [](LevelData& data) { data.StoredItems.back().Data.pop_back(); },
      [](LevelData& data) { data.StoredItems.back().Data = data.StoredItems.front().Data; },
      [](LevelData& data) { std::ranges::reverse(data.StoredItems); },
      [](LevelData& data) { data.StoredObjectNames[1].Name = "B"; },
      [](LevelData& data) { data.StoredObjectNames[1].Name = data.StoredObjectNames[0].Name; },
      [](LevelData& data) { data.StoredObjectNames[1].ParentName = data.StoredObjectNames[1].Name; },
      [](LevelData& data) { data.StoredObjectNames[1].layer = 32; },
  };
  // These break off early: no text at all, a bare first word, and a sound snapshot cut after 413
  // characters.
  std::vector<std::string> texts{"", "NOCOMPRESSION", sound.ToText().substr(0, 413)};
  for (const auto& damage : damages) {
    // Each edit works on a fresh copy, so that a refusal can be put down to that edit alone.
    LevelData data = sound;
    damage(data);
    texts.push_back(data.ToText());
  }
  for (const std::string& text : texts) {
    EXPECT_FALSE(LevelSerializer::LoadNow(text));
    EXPECT_FALSE(LevelSerializer::IsDeserializing);
    // Exactly one error for each text; taking it also clears the list for the next round.
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    // A restore that had been started after all would act in this frame and show its cover.
    RunFrames(1);
    EXPECT_THAT(Gui::Elements(), IsEmpty());
    EXPECT_FALSE(At("A")->IsActive());
  }
}
