/*
 * Decides how much of an object is saved and attaches the matching identifier component. The
 * `store` shorthand, StoreByDefault and StoreItemByDefault note wishes in the builder's Wishes;
 * Grant, registered as a finisher, later weighs them through ExtentOf and adds the component. Once
 * granting has begun, a new default is granted at once by GrantIfLate.
 */
#include "save/store_shorthand.h"

#include "engine/base/text.h"
#include "engine/navigation/navigation_map.h"
#include "engine/world/levels.h"
#include "save/component_blocks.h"
#include "save/guid.h"

namespace {

// In rising order.
enum class Extent { Nothing, ActiveFlag, Everything };

struct Wish {
  Extent byDefault = Extent::Nothing;
  std::optional<Extent> written;
  bool isItem = false;
  int rank = UniqueIdentifier::kLastRank;
  std::optional<std::vector<std::string>> only;
  std::vector<std::string> without;
};

struct Wishes {
  std::map<const Object*, Wish> byObject;
  std::map<std::string, int> namesakes;
  bool areBeingGranted = false;
};

Wish& WishOf(ObjectBuilder builder) { return builder.NotesOf<Wishes>().byObject[builder.object.Get()]; }

Ref<Object> RootOf(Ref<Object> object) { return object->Parent() ? RootOf(object->Parent()) : object; }

bool IsPartOfStoredItem(ObjectBuilder builder) {
  Ref<Object> part = builder.object;
  // Looks at the object and at its parent, so the Mesh of an item and a child of that Mesh count,
  // but a grandchild of the Mesh does not.
  for (int generation = 0; generation < 2 && part->Parent(); ++generation, part = part->Parent()) {
    if (part->name != "Mesh" && part->name != "Collider") continue;
    const Wish& owner = WishOf(builder.For(part->Parent()));
    // An item without a `store` of its own passes, as an empty optional differs from Nothing.
    if (owner.isItem && owner.written != Extent::Nothing) return true;
  }
  return false;
}

Extent ExtentOf(ObjectBuilder builder) {
  if (!builder.IsBuildingLevel() && WishOf(builder.For(RootOf(builder.object))).written != Extent::Everything)
    return Extent::Nothing;
  // IsPartOfStoredItem may add wishes for other objects while this reference is in use, which a
  // std::map allows.
  const Wish& wish = WishOf(builder);
  // The data has the last word: a PathObstacle with `store: false` gets Nothing.
  if (wish.written) return *wish.written;
  if (builder.object->Find<PathObstacle>()) return Extent::Everything;
  return std::max(wish.byDefault, IsPartOfStoredItem(builder) ? Extent::ActiveFlag : Extent::Nothing);
}

// From the object's path, so that it survives any edit elsewhere in the file.
std::string StableId(ObjectBuilder builder, std::string_view file) {
  const std::string name = ToLower(file) + builder.object->Path();
  // The second object with the same path gets `#1` after its name and the third `#2`, so their ids
  // hold as long as their order does.
  const int earlier = builder.NotesOf<Wishes>().namesakes[name]++;
  return Guid::FromName(earlier == 0 ? name : fmt::format("{}#{}", name, earlier));
}

Ref<UniqueIdentifier> AddIdentifier(ObjectBuilder builder, Extent extent) {
  const Ref<Object> object = builder.object;
  if (!builder.IsBuildingLevel() && !object->Parent()) return object->FindOrAdd<PrefabIdentifier>();
  if (extent == Extent::Everything) return object->FindOrAdd<StoreInformation>();
  return object->FindOrAdd<UniqueIdentifier>();
}

void Identify(ObjectBuilder builder, Ref<UniqueIdentifier> identifier) {
  if (builder.IsBuildingLevel()) {
    identifier->SetId(StableId(builder, Levels::Name()));
    identifier->isAuthored = true;
  } else {
    identifier->ClassId = builder.object->Parent() ? StableId(builder, "") : builder.TemplatePath();
  }
}

// Granting again adds only what has been wished for since.
void Grant(ObjectBuilder builder) {
  builder.NotesOf<Wishes>().areBeingGranted = true;
  const Extent extent = ExtentOf(builder);
  const Ref<UniqueIdentifier> present = UniqueIdentifier::Of(builder.object);
  if (extent == Extent::Nothing && !present) return;

  const Ref<UniqueIdentifier> identifier = extent == Extent::Nothing ? present : AddIdentifier(builder, extent);
  // An object is identified once, since StableId counts each call: asked again for the same
  // object, it would add `#1` and give another id.
  if (!identifier->isAuthored && identifier->ClassId.empty()) Identify(builder, identifier);
  const Wish& wish = WishOf(builder);
  identifier->rank = std::min(identifier->rank, wish.rank);
  if (const Ref<StoreInformation> store = identifier.As<StoreInformation>()) {
    if (!wish.without.empty()) store->leftOut = wish.without;
    if (wish.only) store->Components = *wish.only;
    if (wish.only) store->StoreAllComponents = false;
  }
}

[[maybe_unused]] const bool kFinisher = ObjectBuilder::AddFinisher(Grant);

// Another finisher may run after this file's.
void GrantIfLate(ObjectBuilder builder) {
  if (!builder.NotesOf<Wishes>().areBeingGranted) return;
  // The whole subtree, because a wish on an item or a template's root also changes what its
  // descendants get.
  for (const Ref<Object>& object : builder.object->Subtree()) Grant(builder.For(object));
}

std::vector<std::string> ClassNames(const DataNode& names) {
  std::vector<std::string> classes;
  for (const DataNode& name : names.OneOrMany()) {
    const Type* const type = Type::Find(name.Text());
    if (!type || (type->kind != Type::Kind::Component && !ComponentBlocks::FindClass(type->name)))
      name.Fail("expected a component class or Transform");
    classes.push_back(type->name);
  }
  return classes;
}

}  // namespace

SHORTHAND(store) {
  Wish& wish = WishOf(builder);
  if (!value.IsMap()) {
    wish.written = value.Text() == "active" ? Extent::ActiveFlag : value.Bool() ? Extent::Everything : Extent::Nothing;
    return;
  }
  value.AllowOnly({"only", "without", "rank"});
  // A map asks for everything even when it holds just a rank.
  wish.written = Extent::Everything;
  if (const DataNode* only = value.Find("only")) wish.only = ClassNames(*only);
  if (const DataNode* without = value.Find("without"))
    std::ranges::copy(ClassNames(*without), std::back_inserter(wish.without));
  if (const DataNode* rank = value.Find("rank")) wish.rank = rank->Int();
}

void StoreByDefault(ObjectBuilder builder, int rank) {
  Wish& wish = WishOf(builder);
  wish.byDefault = Extent::Everything;
  wish.rank = std::min(wish.rank, rank);
  GrantIfLate(builder);
}

void StoreItemByDefault(ObjectBuilder builder, int rank) {
  // Noted first, because StoreByDefault may grant at once and the Mesh and Collider depend on it.
  WishOf(builder).isItem = true;
  StoreByDefault(builder, rank);
}
