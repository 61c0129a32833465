#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"

// Draws the decorative elements of a downloadable theme straight from its property list:
// the section's list "LazyImages" becomes sprites and "LazyLabels" one-line text labels,
// added as children of a given node, so such elements need no code at all. Every node it
// adds carries the tag kTag; a screen that draws a section again first removes them.
//
// Stateless; main thread (it creates nodes).
class LazyDrawer {
 public:
  static constexpr int kTag = 889;

  // Draws root[section] of the file at `plistPath` on `parent`; the number of nodes added.
  // A missing file, section, list or picture draws nothing of it.
  static int draw(const std::string& plistPath, engine::Node* parent, const std::string& section);
  // The same for a section already at hand.
  static int drawSection(const engine::ValueMap& section, engine::Node* parent);

  // The label font of a "fontName" and its y shift for `fontSize`: the integer part of
  // fontSize x 0.075 ("Wagner Modern") or x 0.18 (the two "MyriadPro" fonts), else 0.
  static int labelShift(const std::string& fontName, int fontSize);
};
