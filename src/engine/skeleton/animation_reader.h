#pragma once

#include <vector>

class DataNode;
struct Rig;

// Gives a rig that has its bones and its default skin all that its YAML says. `files` are those of the rigs it extends
// and then its own. Whatever is wrong throws a DataError.
void ReadAnimations(Rig& rig, const std::vector<const DataNode*>& files);
