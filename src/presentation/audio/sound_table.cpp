/*
 * Turns a level's XML sound table into plain records and fills its gaps from a shared table named
 * Common. LoadXML resolves and reads the level's file, lets a TableReader walk the XML into
 * subrooms, manuals, objects, animations and clips, and then calls Inherit, which matches records
 * by name and lets the level's own win. Errors come in two grades: a DataError rejects the whole
 * text, while a few faults are logged and cost only one clip or one object's animations. The Find
 * methods return pointers into the table's own containers, so they hold only while those stay
 * unchanged.
 */
#include "presentation/audio/sound_table.h"

#include <charconv>
#include <pugixml.hpp>

#include "core/animation/animations_framework.h"
#include "core/player/glimkin.h"
#include "core/scenes/sub_game_scene.h"
#include "engine/assets/data_node.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "presentation/audio/sound_system.h"

namespace {

// Gives a pointer into `records`, or null. With duplicate names the first record wins, which is
// why order in a table matters. Adding to the container may invalidate the result.
template <class Records>
auto* FindNamed(Records& records, std::string_view name) {
  const auto record = std::ranges::find(records, name, &Records::value_type::name);
  return record == records.end() ? nullptr : &*record;
}

// Compares names only, so a record that both sides have is kept as it stands, without merging its
// contents. Since each addition is searched too, a name that stands twice in `others` is added
// once.
template <class Records>
void AddMissing(Records& records, const Records& others) {
  for (const auto& other : others) {
    if (!FindNamed(records, other.name)) records.push_back(other);
  }
}

// Goes two levels deep: objects first, then the animations of each object. If the level's object
// has "idle" and the common one has "idle" and "walk", only "walk" is added and the level's "idle"
// keeps its own clips.
void InheritObjects(SS_Subroom& subroom, const SS_Subroom& common) {
  AddMissing(subroom.ss_objects, common.ss_objects);
  for (const SS_Object& entry : common.ss_objects) {
    // FindNamed can't return null here, because the line before the loop has added every common
    // object that was lacking. For an object just copied, this adds nothing.
    AddMissing(FindNamed(subroom.ss_objects, entry.name)->ss_animations, entry.ss_animations);
  }
}

// Holds views, not copies, of the text and the file name, so both must outlive the reader. Parse
// meets this by using it up within a single expression.
class TableReader {
 public:
  TableReader(std::string_view text, std::string_view fileName) : text_(text), fileName_(fileName) {}

  SoundsXML Read() const {
    pugi::xml_document document;
    // load_buffer parses a copy of its own, so `text_` stays as it was and At can still count line
    // breaks in it.
    if (const pugi::xml_parse_result result = document.load_buffer(text_.data(), text_.size()); !result) {
      throw DataError(At(result.offset, result.description()));
    }
    const pugi::xml_node root = document.child("Sound_Hierarchy");
    if (!root) throw DataError(At(0, "expected the element Sound_Hierarchy"));

    SoundsXML table;
    // In pugixml a missing element is a null node without children. A table that lacks
    // Subrooms_List or Manuals_List therefore reads as having none, and only a missing root is an
    // error.
    for (const pugi::xml_node subroom : root.child("Subrooms_List").children("Subroom")) {
      table.subroomsHierarchy.push_back(ReadSubroom(subroom));
    }
    for (const pugi::xml_node manual : root.child("Manuals_List").children("Manual")) {
      table.manualsHierarchy.push_back({.name = manual.attribute("name").value(), .ss_clips = ReadClips(manual)});
    }
    return table;
  }

 private:
  // An absent attribute leaves the default from the record's declaration, such as a music volume
  // of 1 or the file name that stands for no file.
  SS_Subroom ReadSubroom(pugi::xml_node node) const {
    SS_Subroom subroom;
    Take(node, "name", subroom.name);
    Take(node, "music", subroom.musicfile);
    Take(node, "music_volume", subroom.musicVolume);
    for (const pugi::xml_node entry : node.child("Enviroment_List").children("Enviroment")) {
      SS_Enviroment& ambience = subroom.ss_eviroments.emplace_back();
      Take(entry, "file", ambience.file);
      Take(entry, "volume", ambience.volume);
      Take(entry, "pitch", ambience.pitch);
    }
    for (const pugi::xml_node entry : node.child("Object_List").children("Object")) {
      subroom.ss_objects.push_back({.name = entry.attribute("name").value(), .ss_animations = ReadAnimations(entry)});
    }
    return subroom;
  }

  std::vector<SS_Animation> ReadAnimations(pugi::xml_node object) const {
    std::vector<SS_Animation> animations;
    for (const pugi::xml_node node : object.child("Animations_List").children("Animation")) {
      const std::string name = node.attribute("name").value();
      // A repeated name gives up all animations of this object, including those already read, but
      // not the table. The object itself stays with an empty list, which Inherit can still fill
      // from the common table.
      if (FindNamed(animations, name)) {
        Log::Error("{}", At(node.offset_debug(), fmt::format("the animation '{}' stands twice", name)));
        return {};
      }
      animations.push_back({.name = name, .ss_clips = ReadClips(node)});
    }
    return animations;
  }

  std::vector<SS_Clip> ReadClips(pugi::xml_node owner) const {
    std::vector<SS_Clip> clips;
    for (const pugi::xml_node node : owner.child("Clips_List").children("Clip")) {
      SS_Clip& clip = clips.emplace_back();
      Take(node, "file", clip.file);
      Take(node, "delay", clip.delay);
      Take(node, "seek", clip.seek);
      Take(node, "length", clip.length);
      Take(node, "loop", clip.loop);
      Take(node, "start_on_anim_loop", clip.startOnLoop);
      Take(node, "stop_on_anim_stop", clip.stopOnStop);
      Take(node, "spatialBlend", clip.spatialBlend);
      Take(node, "probability", clip.probability);
      Take(node, "helper", clip.helper);
      Take(node, "reverb", clip.reverb);
      // A pair that is too short silences the clip instead of rejecting the table. The clip stays
      // in the list with its probability, so it still takes its share of the draw when the clips
      // are played.
      if (!TakePair(node, "volume", clip.volume) || !TakePair(node, "pitch", clip.pitch) ||
          !TakePair(node, "distance", clip.distance)) {
        clip.file = kNoSoundFile;
      }
    }
    return clips;
  }

  // Each leaves `value` alone when the attribute is absent.
  static void Take(pugi::xml_node node, const char* name, std::string& value) {
    if (const pugi::xml_attribute attribute = node.attribute(name)) value = attribute.value();
  }
  void Take(pugi::xml_node node, const char* name, float& value) const {
    if (const pugi::xml_attribute attribute = node.attribute(name)) value = Number(node, attribute.value());
  }
  // Accepts exactly "true", "1", "false" and "0". Any other word, an empty one included, throws
  // and so rejects the whole table.
  void Take(pugi::xml_node node, const char* name, bool& value) const {
    if (!node.attribute(name)) return;
    const std::string_view word = node.attribute(name).value();
    value = word == "true" || word == "1";
    if (!value && word != "false" && word != "0") throw DataError(At(node.offset_debug(), "expected true or false"));
  }
  // Returns false only when fewer than two words are given; an absent attribute counts as success
  // and keeps the default. Words after the second are ignored, while a word that is not a number
  // throws from Number.
  bool TakePair(pugi::xml_node node, const char* name, Vec2& value) const {
    if (!node.attribute(name)) return true;
    const std::vector<std::string_view> words = Split(node.attribute(name).value(), ' ');
    if (words.size() < 2) {
      Log::Error("{}", At(node.offset_debug(), fmt::format("expected two numbers for '{}'", name)));
      return false;
    }
    value = {Number(node, words[0]), Number(node, words[1])};
    return true;
  }

  float Number(pugi::xml_node node, std::string_view word) const {
    // std::from_chars takes a leading minus but no plus, so "+0.5" must lose its sign first.
    if (word.starts_with('+')) word.remove_prefix(1);
    float number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word has to be used up, so "1.5x" fails although 1.5 could be read from it. The
    // finite check is needed because from_chars also accepts "inf" and "nan".
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(number)) {
      throw DataError(At(node.offset_debug(), fmt::format("expected a number, not '{}'", word)));
    }
    return number;
  }

  std::string At(std::ptrdiff_t offset, std::string_view problem) const {
    return fmt::format("{}:{}: {}", fileName_, 1 + std::ranges::count(text_.substr(0, offset), '\n'), problem);
  }

  std::string_view text_;
  std::string_view fileName_;
};

// Nothing means that the file can't be resolved. A file that exists but doesn't fit throws a
// DataError, which LoadXML catches. The resolved name serves for the messages.
std::optional<SoundsXML> ReadTable(std::string_view name) {
  const std::string path = fmt::format("Sounds/{}.xml", name);
  const std::optional<std::string> file = Resources::Resolve(path);
  return file ? std::optional(SoundsXML::Parse(Resources::Read(path), *file)) : std::nullopt;
}

}  // namespace

SS_Object SS_Object::Outline(Ref<AnimationsFramework> af) {
  SS_Object entry{.name = af->object->name, .gameObject = af->object};
  // Without a skeleton or a rig the entry still has its name and object, but no animations.
  if (af->skeletonAnimation && af->skeletonAnimation->GetRig()) {
    for (const auto& [name, animation] : af->skeletonAnimation->GetRig()->animations) {
      entry.ss_animations.push_back({.name = name, .ss_clips = {SS_Clip{}}});
    }
  }
  return entry;
}

std::optional<SoundsXML> SoundsXML::LoadXML(std::string_view path) {
  try {
    std::optional<SoundsXML> table = ReadTable(path);
    if (!table) {
      SoundSystem::ReportMissing(fmt::format("LoadXML('{}') Error: file doesn't exist", path));
    } else if (const std::optional<SoundsXML> common = ReadTable("Common")) {
      table->Inherit(*common);
    }
    return table;
  } catch (const DataError& error) {
    Log::Error("{}", error.what());
    return SoundsXML{};
  }
}

SoundsXML SoundsXML::Parse(const std::string& text, std::string_view fileName) {
  return TableReader(text, fileName).Read();
}

void SoundsXML::Inherit(const SoundsXML& common) {
  AddMissing(manualsHierarchy, common.manualsHierarchy);
  AddMissing(subroomsHierarchy, common.subroomsHierarchy);
  // Subrooms that were just copied are visited as well, to no effect. FindSubroom can't return
  // null here, since the line above added the missing ones.
  for (const SS_Subroom& shared : common.subroomsHierarchy) InheritObjects(*FindSubroom(shared.name), shared);
}

SS_Subroom* SoundsXML::FindSubroom(std::string_view name) { return FindNamed(subroomsHierarchy, name); }

SS_Manual* SoundsXML::FindManual(std::string_view name) { return FindNamed(manualsHierarchy, name); }

SS_Subroom* SoundsXML::FindSubroomOf(Ref<Object> object) {
  // The search starts at the parent, so an object without one has no scene. Once a scene is found
  // its name decides: if the table has no such subroom the answer is null, without falling back to
  // the main one.
  const Ref<SubGameScene> scene = object->Parent() ? object->Parent()->FindAbove<SubGameScene>() : nullptr;
  if (scene) return FindSubroom(scene->object->name);
  return object->FindAbove<Glimkin>() ? FindSubroom("Subroom_Main") : nullptr;
}
