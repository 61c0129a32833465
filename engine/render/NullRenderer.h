#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Renderer.h"

namespace engine {

// A renderer that draws nothing and counts what it was asked to draw: frames, textured
// quads, solid rectangles, scissor pushes. With recording on it also keeps each draw call
// (in world space) so tests can check what a node drew, and where, under which clip.
//
// Installed by tests and the headless runner with `Director::setRenderer`; main thread.
class NullRenderer : public Renderer {
 public:
  struct DrawCall {
    const Texture2D* texture = nullptr;  // null for solid rectangles
    Rect source;                         // texture pixels
    Rect world;                          // bounds of the destination in world space
    Color4B color;
    bool clipped = false;                // drawn inside a scissor
    Rect clip;                           // the scissor in force (world space)
  };

  void beginFrame(const Size& designSize) override;
  void endFrame() override {}
  void drawTexturedQuad(const Texture2D* texture, const Rect& source, const Rect& dest, const AffineTransform& toWorld,
                        const Color4B& color) override;
  void drawSolidRect(const Rect& rect, const AffineTransform& toWorld, const Color4B& color) override;
  void pushScissor(const Rect& worldRect) override;
  void popScissor() override;

  std::size_t frames() const { return frames_; }
  std::size_t quadCount() const { return quads_; }
  std::size_t solidRectCount() const { return solids_; }
  std::size_t drawCallCount() const { return quads_ + solids_; }
  std::size_t scissorCount() const { return scissors_; }
  // Pushes without their pop at the end of the last frame (a node that forgot one).
  std::size_t openScissors() const { return clipStack_.size(); }

  // Counters and recorded calls start again at every frame.
  void setRecording(bool on) { recording_ = on; }
  const std::vector<DrawCall>& calls() const { return calls_; }

 private:
  void record(const Texture2D* texture, const Rect& source, const Rect& world, const Color4B& color);

  std::size_t frames_ = 0;
  std::size_t quads_ = 0;
  std::size_t solids_ = 0;
  std::size_t scissors_ = 0;
  bool recording_ = false;
  std::vector<DrawCall> calls_;
  std::vector<Rect> clipStack_;
};

}  // namespace engine
