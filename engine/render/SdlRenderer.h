#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include <SDL_rect.h>

#include "engine/render/Viewport.h"
#include "engine/scene/Renderer.h"

struct SDL_Renderer;

struct SDL_Texture;

namespace engine {

class Image;

// Draws the scene graph through an SDL renderer: the window's (hardware-accelerated or
// software) or a software renderer on a picture (OffscreenRenderer). Each frame maps the
// design area onto the renderer's output with the uniform "show all" rule of `Viewport`
// (black borders where the aspect ratio differs, nothing drawn outside the design area).
//
// Quads whose transform keeps them rectangles (moves, uniform or per-axis scale, flips,
// rotation) go through SDL's copy with rotation and flips; a skewed quad (a rotated child
// of a node scaled unevenly) through SDL's triangle geometry. The node's colour and
// opacity modulate the texels. Each texture is uploaded the first time it is drawn and the
// SDL copy travels with the engine texture, so it is released when the texture is (the
// texture cache dropping it); `invalidateTextures()` releases every copy after the device
// lost them, and the next frame uploads again.
//
// Made by the host (window) or OffscreenRenderer; the SDL renderer must outlive this
// object unless it is owned. Main thread only.
class SdlRenderer : public Renderer {
 public:
  // With `owns` the SDL renderer is destroyed with this object.
  SdlRenderer(SDL_Renderer* renderer, bool owns);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void beginFrame(const Size& designSize) override;
  void endFrame() override;
  void drawTexturedQuad(const Texture2D* texture, const Rect& source, const Rect& dest, const AffineTransform& toWorld,
                        const Color4B& color) override;
  void drawSolidRect(const Rect& rect, const AffineTransform& toWorld, const Color4B& color) override;
  void pushScissor(const Rect& worldRect) override;
  void popScissor() override;

  SDL_Renderer* getSdlRenderer() const { return renderer_; }
  // The mapping of the last frame begun (the window maps mouse positions with it).
  const Viewport& getViewport() const { return viewport_; }
  // The mapping a frame would use now, from the renderer's current output size.
  Viewport currentViewport(const Size& designSize) const;
  bool isSoftware() const;

  // Textures uploaded since creation, and those still held by engine textures.
  std::size_t getUploadCount() const { return uploads_; }
  // Stretched copies made since creation (software renderer).
  std::size_t getStretchCount() const { return stretches_; }
  std::size_t getLiveTextureCount() const;
  void invalidateTextures();

 private:
  // The copies uploaded by this renderer; replaced when they are all released, so
  // textures that still hold a released copy see it gone.
  struct Owner {
    std::unordered_set<SDL_Texture*> textures;
  };
  // The uploaded copies of one engine texture, one per renderer that drew it; travels with
  // the texture as its back-end data and destroys each copy whose renderer still lives. For
  // the software renderer an entry also keeps the whole picture stretched to the scales it
  // is drawn at again and again (the frame's scale, mostly), so such a draw copies pixels,
  // sheet frames included, instead of stretching them every frame.
  // Where a picture has ink, on a grid of kInkTile-pixel squares: per row of squares, the
  // runs of squares with any pixel not fully transparent, as [first, end) columns. The
  // software renderer blits only those runs of a sparse picture (a payline across the
  // reels is mostly transparent).
  struct Ink {
    std::vector<std::vector<std::pair<int, int>>> rows;
    bool sparse = false;
  };
  struct Copies {
    struct Scaled {
      int scaleX, scaleY;  // thousandths
      int w, h;
      SDL_Texture* texture;
      std::uint64_t used;
      Ink ink;
    };
    struct Entry {
      std::weak_ptr<Owner> owner;
      SDL_Texture* texture;
      Ink ink;
      std::vector<Scaled> scaled;
      // A scale seen once: a copy is made when it is asked for again in this frame or the next.
      int pendingX = 0, pendingY = 0;
      std::uint64_t pendingFrame = 0;
    };
    std::vector<Entry> entries;
    ~Copies();
  };

  // Scaled copies kept per picture (software renderer), and the largest one made, in pixels.
  static constexpr std::size_t kScaledCopies = 4;
  static constexpr long kLargestScaledCopy = 4096L * 1024L;
  static constexpr int kInkTile = 16;

  static Ink findInk(const std::uint8_t* rgba, int w, int h, int pitch);
  // Copies `from` (texture pixels) to `at` (same size), only the inked spans when sparse.
  void blit(SDL_Texture* texture, const Ink& ink, const SDL_Rect& from, const SDL_Rect& at);

  Copies::Entry* textureFor(const Texture2D* texture);
  // The stretched copy for that scale (thousandths), or null when none is kept (yet).
  const Copies::Scaled* scaledCopy(Copies::Entry& entry, const Image& image, int scaleX, int scaleY);
  void releaseTextures();
  void applyClip();
  // Maps a node-local rectangle to pixels and draws it (entry and image null: a solid colour).
  void drawQuad(Copies::Entry* entry, const Image* image, const Rect& source, const Rect& dest,
                const AffineTransform& toWorld, const Color4B& color);

  SDL_Renderer* renderer_;
  bool owns_;
  std::shared_ptr<Owner> owner_;
  bool software_;
  std::uint32_t textureFormat_;
  std::size_t uploads_ = 0;
  std::size_t stretches_ = 0;
  std::uint64_t frame_ = 0;
  Viewport viewport_;
  AffineTransform toPixels_;
  struct Clip {
    float x0, y0, x1, y1;  // pixels
  };
  std::vector<Clip> clips_;
};

}  // namespace engine
