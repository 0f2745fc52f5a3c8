#pragma once

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <span>
#include <string>

#include "drawing/svg_file.h"

// The painted part of a job's SVG as a tree of nothing but groups and shapes: every <use> is replaced by what it
// shows, and what paint refers to is gathered from whichever file holds it. Only the SVG's own groups keep their ids.
class Composition {
 public:
  explicit Composition(Job& job);

  const SvgFile& Source() const { return *source_; }
  // A group that stands for the <svg>.
  pugi::xml_node Root() const { return root_; }
  // What it takes to draw just these elements, each in its place and with all that it inherits.
  std::string Content(std::span<const pugi::xml_node> elements) const { return Content(elements, {}); }
  // Names the line of the source from which `element` came.
  [[noreturn]] void Fail(pugi::xml_node element, std::string_view reason) const;

 private:
  struct Target {
    const SvgFile* file = nullptr;
    pugi::xml_node element;
  };
  // How a subtree is being copied.
  struct Copying {
    const SvgFile* file = nullptr;
    pugi::xml_node use;  // the innermost <use> that shows it
    int depth = 0;
  };

  const SvgFile* Open(const std::string& path);
  Target Resolve(const SvgFile& file, pugi::xml_node asker, const std::string& reference);
  std::string Define(const SvgFile& file, pugi::xml_node asker, const std::string& reference);
  std::string WithReferencesDefined(const SvgFile& file, pugi::xml_node asker, std::string value);

  void Copy(pugi::xml_node element, pugi::xml_node parent, Copying copying);
  void CopyAttributes(const SvgFile& file, pugi::xml_node from, pugi::xml_node to);
  void Expand(pugi::xml_node use, pugi::xml_node group, Copying copying);
  void Inherit(Target target, pugi::xml_node use, pugi::xml_node group);
  std::string Fitting(pugi::xml_node use, pugi::xml_node shown) const;
  std::string Content(std::span<const pugi::xml_node> elements, pugi::xml_node below) const;

  Job& job_;
  std::map<std::string, std::unique_ptr<SvgFile>> files_;
  const SvgFile* source_ = nullptr;
  pugi::xml_document document_;
  pugi::xml_node styles_, definitions_, root_;
  std::map<pugi::xml_node, std::string> definedIds_;
  std::map<pugi::xml_node, pugi::xml_node> origins_;
};
