/*
 * Builds a material from its YAML description on the first request and hands the same object out
 * afterwards. The static map holds its own reference, so a material outlives the last renderer
 * that uses it.
 */
#include "engine/render/material.h"

#include <map>

#include "engine/assets/data_node.h"

std::shared_ptr<const Material> Material::Load(std::string_view name) {
  // By the file: the parsed data of a level's own file does not outlive the level.
  static std::map<std::string, std::shared_ptr<const Material>> loaded;

  const std::string path = fmt::format("materials/{}.yaml", name);
  const DataNode& description = Resources::Yaml(path);
  // The entry is null on the first request. The return at the end fills it through this reference,
  // which stays valid because a map never moves its entries.
  std::shared_ptr<const Material>& known = loaded[Resources::FileOf(path)];
  if (known) return known;

  description.AllowOnly({"color", "halo", "shadow", "reach"});
  auto material = std::make_shared<Material>();
  material->path = name;
  if (const DataNode* color = description.Find("color")) material->color = color->AsColor();
  if (const DataNode* halo = description.Find("halo")) material->halo = halo->Float();
  if (const DataNode* shadow = description.Find("shadow")) material->shadow = shadow->Float();
  if (const DataNode* reach = description.Find("reach")) material->reach = reach->Float();
  return known = material;
}
