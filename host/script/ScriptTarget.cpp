#include "host/script/ScriptTarget.h"

#include <cstdio>

std::string ScriptTarget::describe() const {
  switch (kind) {
    case Kind::Name: return "name:" + name;
    case Kind::Tag: return "tag:" + std::to_string(tag);
    case Kind::At: {
      char text[64];
      std::snprintf(text, sizeof text, "at:%g,%g", at.x, at.y);
      return text;
    }
  }
  return {};
}
