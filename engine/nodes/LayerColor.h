#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour (RGBA): screen dimming behind popups, plain panels.
// Its size is the window's unless given; the alpha is the node's opacity, so fades
// work on it. Main thread.
class LayerColor : public Layer {
 public:
  static RefPtr<LayerColor> create();
  static RefPtr<LayerColor> create(const Color4B& color);
  static RefPtr<LayerColor> create(const Color4B& color, float width, float height);

  bool init() override;
  bool init(const Color4B& color, float width, float height);

  void setColor4B(const Color4B& color);
  Color4B getColor4B() const { return Color4B(getColor(), getOpacity()); }
  void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
  void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
  void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

  void draw(Renderer& renderer, const AffineTransform& toWorld) override;
};

}  // namespace engine
