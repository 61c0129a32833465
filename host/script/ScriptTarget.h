#pragma once

#include <string>

#include "engine/base/Geometry.h"

// What a step of a script points at: a node by name or by tag, or a point of the design
// area. Written "name:NAME", "tag:N" or "at:X,Y" (see host/README.md).
struct ScriptTarget {
  enum class Kind { Name, Tag, At };

  Kind kind = Kind::Name;
  std::string name;
  int tag = 0;
  engine::Vec2 at;

  // As written in the script.
  std::string describe() const;
};
