#pragma once

#include <map>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "job.h"

// A source SVG, checked for all that the renderer would pass over in silence.
class SvgFile {
 public:
  SvgFile(const Job& job, std::string sourcePath, std::string text);

  const std::string path;

  pugi::xml_node Root() const { return document_.document_element(); }
  // Null when no element has that id.
  pugi::xml_node Find(const std::string& id) const;
  int LineOf(pugi::xml_node node) const { return LineAt(text_, node.offset_debug()); }
  [[noreturn]] void Fail(pugi::xml_node node, std::string_view reason) const;

 private:
  void Check(pugi::xml_node node);

  const Job& job_;
  std::string text_;
  pugi::xml_document document_;
  std::map<std::string, pugi::xml_node> ids_;
};

inline bool Is(pugi::xml_node node, std::string_view name) { return node.name() == name; }
bool IsAmong(std::string_view word, std::string_view words);
inline bool HasClass(pugi::xml_node node, std::string_view name) {
  return IsAmong(name, node.attribute("class").value());
}
bool IsShape(pugi::xml_node node);
bool IsGeometryLayer(pugi::xml_node node);
