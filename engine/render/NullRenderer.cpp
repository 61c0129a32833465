/*
 * Counts draw requests instead of drawing and, when recording, logs each with its world bounds and
 * the clip in force. beginFrame() resets all but the frame count. The clip stack is kept even with
 * recording off.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

namespace engine {

namespace {

Rect intersection(const Rect& a, const Rect& b) {
  float x0 = std::max(a.getMinX(), b.getMinX());
  float y0 = std::max(a.getMinY(), b.getMinY());
  float x1 = std::min(a.getMaxX(), b.getMaxX());
  float y1 = std::min(a.getMaxY(), b.getMaxY());
  // Rectangles that do not meet get size 0, not a negative one: x ranges 0 to 10 and 20 to 30 give
  // 10 - 20, raised to 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void NullRenderer::beginFrame(const Size&) {
  ++frames_;
  quads_ = solids_ = scissors_ = 0;
  calls_.clear();
  clipStack_.clear();
}

void NullRenderer::record(const Texture2D* texture, const Rect& source, const Rect& world, const Color4B& color) {
  if (!recording_) return;
  DrawCall call;
  call.texture = texture;
  call.source = source;
  call.world = world;
  call.color = color;
  call.clipped = !clipStack_.empty();
  if (call.clipped) call.clip = clipStack_.back();
  calls_.push_back(call);
}

void NullRenderer::drawTexturedQuad(const Texture2D* texture, const Rect& source, const Rect& dest,
                                    const AffineTransform& toWorld, const Color4B& color) {
  ++quads_;
  // Testing here as well as in record() spares the transform when nothing is kept.
  if (recording_) record(texture, source, toWorld.apply(dest), color);
}

void NullRenderer::drawSolidRect(const Rect& rect, const AffineTransform& toWorld, const Color4B& color) {
  ++solids_;
  if (recording_) record(nullptr, Rect(), toWorld.apply(rect), color);
}

void NullRenderer::pushScissor(const Rect& worldRect) {
  ++scissors_;
  // Each entry is already cut by the ones below it, so back() alone is the clip in force.
  clipStack_.push_back(clipStack_.empty() ? worldRect : intersection(clipStack_.back(), worldRect));
}

void NullRenderer::popScissor() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

}  // namespace engine
