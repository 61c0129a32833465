/*
 * Turns a target back into script syntax: a point gives "at:120,40", a path "name:lines/tag:5".
 */
#include "host/script/ScriptTarget.h"

#include <cstdio>

std::string ScriptTarget::describe() const {
  if (kind == Kind::At) {
    char text[64];
    std::snprintf(text, sizeof text, "at:%g,%g", at.x, at.y);
    return text;
  }
  std::string s;
  for (const Part& p : path) {
    if (!s.empty()) s += '/';
    s += p.byTag ? "tag:" + std::to_string(p.tag) : "name:" + p.name;
  }
  return s;
}
