#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

// What the scene graph needs from a drawing back end. `Director::tick` brackets each
// frame with beginFrame/endFrame and the nodes' `draw` methods issue the primitives in
// painter's order. All coordinates handed over are node-local and come with the
// node-to-world transform; world space is the design area (origin lower left, y up).
// Implementations (a null one for tests, SDL for the desktop window and screenshots)
// live under engine/render; they may add primitives here. Main thread only.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void beginFrame(const Size& designSize) = 0;
  virtual void endFrame() = 0;

  // `source` is the region of the texture in texture pixels (origin top left, as images
  // are stored); `dest` the node-local rectangle it covers. `color` tints the texels and
  // its alpha is the node's displayed opacity.
  virtual void drawTexturedQuad(const Texture2D* texture, const Rect& source, const Rect& dest,
                                const AffineTransform& toWorld, const Color4B& color) = 0;
  virtual void drawSolidRect(const Rect& rect, const AffineTransform& toWorld, const Color4B& color) = 0;

  // Clips drawing to the intersection of `worldRect` with the current clip until the
  // matching pop.
  virtual void pushScissor(const Rect& worldRect) = 0;
  virtual void popScissor() = 0;
};

}  // namespace engine
