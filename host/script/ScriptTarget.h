#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

// What a step of a script points at: a node by name or by tag, or a point of the design
// area. Written "name:NAME", "tag:N" or "at:X,Y"; a path "name:lines/tag:5" looks for
// each part inside what the part before it found (see host/README.md).
struct ScriptTarget {
  enum class Kind { Node, At };
  struct Part {
    bool byTag = false;
    std::string name;
    int tag = 0;
  };

  Kind kind = Kind::Node;
  std::vector<Part> path;  // Node: outermost first
  engine::Vec2 at;         // At

  // As written in the script.
  std::string describe() const;
};
