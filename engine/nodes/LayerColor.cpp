/*
 * Fills a layer's content rectangle with the node's own colour and opacity. No separate colour is
 * stored: setColor4B splits the RGBA value into the two node properties, and draw() joins their
 * displayed values again.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create() { return makeInitialised<LayerColor>(); }

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
  // The window size is read once, at creation, so a later change of it does not resize the layer.
  const Size& win = Director::getInstance().getWinSize();
  return makeInitialised<LayerColor>(color, win.width, win.height);
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
  return makeInitialised<LayerColor>(color, width, height);
}

bool LayerColor::init() {
  const Size& win = Director::getInstance().getWinSize();
  // Starts fully transparent, so nothing is drawn until an opacity is set.
  return init(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  setColor4B(color);
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::setColor4B(const Color4B& color) {
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld) {
  const Size& size = getContentSize();
  std::uint8_t alpha = getDisplayedOpacity();
  // Skips the draw call when nothing would show, for instance at the end of a fade-out.
  if (alpha == 0 || size.width <= 0 || size.height <= 0) return;
  renderer.drawSolidRect(Rect(Vec2(), size), toWorld, Color4B(getDisplayedColor(), alpha));
}

}  // namespace engine
