/*
 * Turns textured and solid quads into SDL draw calls, uploading pictures when they are first drawn
 * and keeping the SDL copies with the engine texture. beginFrame sets the pixel mapping and the
 * bottom clip, the draw calls go through drawQuad, and endFrame empties the clip stack, after
 * which drawQuad draws nothing. SDL textures made here are recorded both in a Copies entry and in
 * the Owner set, so whichever side goes first can destroy them. A software renderer takes extra
 * paths: upright pictures are copied pixel for pixel, from a stretched copy where one is kept,
 * skipping transparent tiles.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/Console.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

Vec2 minus(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
float length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Angles within a hair of a quarter turn are taken as exact, so a sprite turned by 90
// degrees lands on whole pixels.
double snapAngle(double degrees) {
  // 89.9995 becomes 90, while 89.99 stays as it is. The exact result is what lets drawQuad compare
  // the angle's remainder with 0.
  const double quarter = std::round(degrees / 90.0) * 90.0;
  return std::abs(degrees - quarter) < 1e-3 ? quarter : degrees;
}

SDL_Color sdlColor(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

}  // namespace

// The lock fails once the renderer has released its textures, which were destroyed at that point.
// Otherwise each handle leaves the owner's set before it is destroyed, or releaseTextures would
// destroy it a second time.
SdlRenderer::Copies::~Copies() {
  for (const Entry& e : entries) {
    if (std::shared_ptr<Owner> o = e.owner.lock()) {
      o->textures.erase(e.texture);
      SDL_DestroyTexture(e.texture);
      for (const Scaled& sc : e.scaled) {
        o->textures.erase(sc.texture);
        SDL_DestroyTexture(sc.texture);
      }
    }
  }
}

// isSoftware() reads renderer_, so renderer_ must stay declared before software_ in the class:
// members are initialised in declaration order.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool owns)
    : renderer_(renderer), owns_(owns), owner_(std::make_shared<Owner>()), software_(isSoftware()) {
  textureFormat_ = SDL_PIXELFORMAT_RGBA32;
  // The software renderer blends fastest from pictures in the layout of what it draws on.
  SDL_Window* window = software_ && renderer_ ? SDL_RenderGetWindow(renderer_) : nullptr;
  if (window) {
    const Uint32 target = SDL_GetWindowPixelFormat(window);
    // The format chosen has the window's channel order but always carries alpha, which the
    // pictures need even when the window has none.
    if (target == SDL_PIXELFORMAT_RGB888 || target == SDL_PIXELFORMAT_ARGB8888) textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    else if (target == SDL_PIXELFORMAT_BGR888 || target == SDL_PIXELFORMAT_ABGR8888) textureFormat_ = SDL_PIXELFORMAT_ABGR8888;
  }
}

SdlRenderer::~SdlRenderer() {
  // Engine textures that outlive this renderer stop referring to it.
  releaseTextures();
  // The textures go first, because destroying an SDL renderer frees its textures too and would
  // leave dangling handles in the owner's set.
  if (owns_ && renderer_) SDL_DestroyRenderer(renderer_);
}

// Replacing the owner expires the weak pointers in the Copies entries, so textureFor no longer
// matches them and uploads again. Stretched copies are in the same set and go too.
void SdlRenderer::releaseTextures() {
  for (SDL_Texture* t : owner_->textures) SDL_DestroyTexture(t);
  owner_ = std::make_shared<Owner>();
}

std::size_t SdlRenderer::getLiveTextureCount() const { return owner_->textures.size(); }

void SdlRenderer::invalidateTextures() { releaseTextures(); }

bool SdlRenderer::isSoftware() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return false;
  return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Viewport SdlRenderer::currentViewport(const Size& designSize) const {
  int w = 0, h = 0;
  // Without a renderer the output counts as 0 by 0.
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Viewport(designSize, w, h);
}

void SdlRenderer::beginFrame(const Size& designSize) {
  // scaledCopy dates its copies and pending scales with this counter, so it has to advance once
  // per frame.
  ++frame_;
  viewport_ = currentViewport(designSize);
  toPixels_ = viewport_.designToPixels();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Nothing is drawn on the borders around the design area.
  const Rect& area = viewport_.getArea();
  clips_.clear();
  clips_.push_back({area.getMinX(), area.getMinY(), area.getMaxX(), area.getMaxY()});
  applyClip();
}

void SdlRenderer::endFrame() {
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::pushScissor(const Rect& worldRect) {
  const Rect px = toPixels_.apply(worldRect);
  Clip c{px.getMinX(), px.getMinY(), px.getMaxX(), px.getMaxY()};
  if (!clips_.empty()) {
    const Clip& top = clips_.back();
    // Nested clips can only shrink. Disjoint ones give an inverted clip (0..100 with 150..200
    // gives x0 150, x1 100), which stays on the stack so that pushes and pops remain paired;
    // drawQuad draws nothing under it.
    c = {std::max(c.x0, top.x0), std::max(c.y0, top.y0), std::min(c.x1, top.x1), std::min(c.y1, top.y1)};
  }
  clips_.push_back(c);
  applyClip();
}

void SdlRenderer::popScissor() {
  // The design-area clip of the frame stays at the bottom.
  if (clips_.size() > 1) clips_.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Clip& c = clips_.back();
  // Edges are rounded rather than sizes, so clips sharing an edge meet on the same pixel: 10.4 to
  // 20.6 becomes 10 to 21, 11 wide. An inverted clip gets size 0.
  const int x0 = static_cast<int>(std::lround(c.x0));
  const int y0 = static_cast<int>(std::lround(c.y0));
  const int x1 = static_cast<int>(std::lround(c.x1));
  const int y1 = static_cast<int>(std::lround(c.y1));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(renderer_, &r);
}

// Finds this renderer's copy of the picture or uploads one; null when SDL cannot create the
// texture. The result points into the entries vector, so it holds only until an entry is added or
// removed.
SdlRenderer::Copies::Entry* SdlRenderer::textureFor(const Texture2D* texture) {
  std::shared_ptr<Copies> copies = std::static_pointer_cast<Copies>(texture->getBackendData());
  if (!copies) {
    copies = std::make_shared<Copies>();
    texture->setBackendData(copies);
  }
  // Two pointers of which neither orders before the other share a control block, which is tested
  // here without locking. A released owner cannot match by chance, as the entry's weak pointer
  // keeps the old control block allocated.
  for (Copies::Entry& e : copies->entries)
    if (!e.owner.owner_before(owner_) && !owner_.owner_before(e.owner)) return &e;
  // Expired entries can simply be dropped, since releaseTextures has already destroyed their
  // textures.
  std::erase_if(copies->entries, [](const Copies::Entry& e) { return e.owner.expired(); });

  const Image& image = texture->getImage();
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
  if (!t) {
    Console::log("SdlRenderer: cannot upload a %dx%d picture (%s)", image.width(), image.height(), SDL_GetError());
    return nullptr;
  }
  const int pitch = image.width() * 4;
  if (textureFormat_ == SDL_PIXELFORMAT_RGBA32) {
    SDL_UpdateTexture(t, nullptr, image.pixels().data(), pitch);
  } else {
    // Both layouts take four bytes a pixel, so the buffer size and the pitch carry over.
    std::vector<std::uint8_t> converted(image.pixels().size());
    SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_RGBA32, image.pixels().data(), pitch,
                      textureFormat_, converted.data(), pitch);
    SDL_UpdateTexture(t, nullptr, converted.data(), pitch);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // Ink is scanned only for the software renderer, as drawQuad calls blit on no other path.
  copies->entries.push_back(
      {owner_, t, software_ ? findInk(image.pixels().data(), image.width(), image.height(), pitch) : Ink{}, {}, 0, 0, 0});
  owner_->textures.insert(t);
  ++uploads_;
  return &copies->entries.back();
}

// Returns the whole picture stretched to the given scale, making the copy on the second request in
// a row. Null is an ordinary answer that tells drawQuad to stretch while drawing. The pointer
// holds until entry.scaled changes.
const SdlRenderer::Copies::Scaled* SdlRenderer::scaledCopy(Copies::Entry& entry, const Image& image, int scaleX,
                                                           int scaleY) {
  for (Copies::Scaled& sc : entry.scaled) {
    if (sc.scaleX == scaleX && sc.scaleY == scaleY) {
      sc.used = frame_;
      return &sc;
    }
  }
  // A scale that changes from frame to frame (a popup growing) is stretched as it is drawn.
  const bool again = entry.pendingX == scaleX && entry.pendingY == scaleY && entry.pendingFrame + 1 >= frame_;
  // A scale noted in frame 10 gets its copy if asked for again in frame 10 or 11; in frame 12 the
  // wait starts over. Only one scale is pending per entry, so a different one in between also
  // restarts it.
  entry.pendingX = scaleX;
  entry.pendingY = scaleY;
  entry.pendingFrame = frame_;
  if (!again) return nullptr;
  // Scales are in thousandths: 200 pixels at 1500 become 300. A very small scale can round to 0
  // pixels, which the next check turns away.
  const int w = static_cast<int>(std::lround(image.width() * (scaleX / 1000.0)));
  const int h = static_cast<int>(std::lround(image.height() * (scaleY / 1000.0)));
  if (w <= 0 || h <= 0 || static_cast<long>(w) * h > kLargestScaledCopy) return nullptr;
  if (entry.scaled.size() >= kScaledCopies) {
    auto oldest = std::min_element(entry.scaled.begin(), entry.scaled.end(),
                                   [](const Copies::Scaled& a, const Copies::Scaled& b) { return a.used < b.used; });
    // Copies still in use stay; the picture is then stretched as it is drawn.
    if (oldest->used + 1 >= frame_) return nullptr;
    owner_->textures.erase(oldest->texture);
    SDL_DestroyTexture(oldest->texture);
    entry.scaled.erase(oldest);
  }
  // This surface borrows the image's pixels: they are only read, and freeing the surface leaves
  // them in place.
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels().data()),
                                                         image.width(), image.height(), 32, image.width() * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* t = nullptr;
  Ink ink;
  ++stretches_;
  if (from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0) {
    ink = findInk(static_cast<const std::uint8_t*>(to->pixels), w, h, to->pitch);
    // Without a conversion `laid` is `to` itself, so it is freed separately only when it is
    // another surface.
    SDL_Surface* laid = textureFormat_ == SDL_PIXELFORMAT_RGBA32 ? to : SDL_ConvertSurfaceFormat(to, textureFormat_, 0);
    if (laid) t = SDL_CreateTextureFromSurface(renderer_, laid);
    if (laid != to) SDL_FreeSurface(laid);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  if (!t) return nullptr;
  entry.scaled.push_back({scaleX, scaleY, w, h, t, frame_, std::move(ink)});
  owner_->textures.insert(t);
  return &entry.scaled.back();
}

// A tile is inked when any of its pixels has nonzero alpha, and neighbouring inked tiles merge
// into one run. A width of 40 gives 3 columns, and a run through the last one ends at 40, not 48,
// so it stays inside the picture.
SdlRenderer::Ink SdlRenderer::findInk(const std::uint8_t* rgba, int w, int h, int pitch) {
  Ink ink;
  const int columns = (w + kInkTile - 1) / kInkTile;
  std::vector<char> inked(static_cast<std::size_t>(columns));
  long area = 0;
  for (int y0 = 0; y0 < h; y0 += kInkTile) {
    std::fill(inked.begin(), inked.end(), 0);
    const int y1 = std::min(h, y0 + kInkTile);
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * pitch;
      for (int x = 0; x < w; ++x)
        if (row[x * 4 + 3] != 0) inked[static_cast<std::size_t>(x / kInkTile)] = 1;
    }
    std::vector<std::pair<int, int>> runs;
    for (int c = 0; c < columns;) {
      if (!inked[static_cast<std::size_t>(c)]) {
        ++c;
        continue;
      }
      const int first = c;
      while (c < columns && inked[static_cast<std::size_t>(c)]) ++c;
      runs.emplace_back(first * kInkTile, std::min(w, c * kInkTile));
      // Whole tiles are counted, not inked pixels: a 64 by 64 picture is sparse with 11 inked
      // tiles (2816 pixels) but not with 12 (3072, exactly three quarters).
      area += static_cast<long>(std::min(w, c * kInkTile) - first * kInkTile) * (y1 - y0);
    }
    ink.rows.push_back(std::move(runs));
  }
  // Worth the extra blits only when a good part of the picture is empty.
  ink.sparse = area * 4 < static_cast<long>(w) * h * 3;
  return ink;
}

// The caller sets colour and alpha modulation on the texture beforehand. The ink must have been
// found on this same texture's pixels, or visible parts would be skipped.
void SdlRenderer::blit(SDL_Texture* texture, const Ink& ink, const SDL_Rect& from, const SDL_Rect& at) {
  if (!ink.sparse) {
    SDL_RenderCopy(renderer_, texture, &from, &at);
    return;
  }
  const int rows = static_cast<int>(ink.rows.size());
  // Starts at the tile row holding from.y: for 40 that is row 2, which begins at 32 and is cut to
  // 40 by the max below.
  for (int r = from.y / kInkTile; r < rows && r * kInkTile < from.y + from.h; ++r) {
    const int y0 = std::max(r * kInkTile, from.y);
    const int y1 = std::min((r + 1) * kInkTile, from.y + from.h);
    if (y1 <= y0) continue;
    for (const auto& [first, end] : ink.rows[static_cast<std::size_t>(r)]) {
      const int x0 = std::max(first, from.x);
      const int x1 = std::min(end, from.x + from.w);
      if (x1 <= x0) continue;
      const SDL_Rect part{x0, y0, x1 - x0, y1 - y0};
      // Each piece keeps its offset within `from`: with from.x 20 and a run from 32 to 48, it
      // lands 12 pixels right of at.x.
      const SDL_Rect to{at.x + x0 - from.x, at.y + y0 - from.y, part.w, part.h};
      SDL_RenderCopy(renderer_, texture, &part, &to);
    }
  }
}

void SdlRenderer::drawTexturedQuad(const Texture2D* texture, const Rect& source, const Rect& dest,
                                   const AffineTransform& toWorld, const Color4B& color) {
  // Leaving before textureFor means a fully transparent quad does not cause an upload.
  if (!texture || color.a == 0) return;
  Copies::Entry* entry = textureFor(texture);
  if (!entry) return;
  drawQuad(entry, &texture->getImage(), source, dest, toWorld, color);
}

void SdlRenderer::drawSolidRect(const Rect& rect, const AffineTransform& toWorld, const Color4B& color) {
  if (color.a == 0) return;
  drawQuad(nullptr, nullptr, Rect(), rect, toWorld, color);
}

// Picks the simplest SDL call that can show the quad: a plain fill or copy when it is upright, a
// turned or flipped copy while it is still a rectangle, and triangles otherwise.
void SdlRenderer::drawQuad(Copies::Entry* entry, const Image* image, const Rect& source, const Rect& dest,
                           const AffineTransform& toWorld, const Color4B& color) {
  SDL_Texture* texture = entry ? entry->texture : nullptr;
  const int textureW = image ? image->width() : 0;
  const int textureH = image ? image->height() : 0;
  // An empty stack means that no frame is open.
  if (clips_.empty()) return;
  const Clip& clip = clips_.back();
  if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return;  // clipped away entirely
  const AffineTransform full = toPixels_ * toWorld;
  // Corners in pixels: the picture's top left, top right and bottom left (texture rows run
  // downwards, node-local y upwards).
  const Vec2 tl = full.apply(Vec2(dest.getMinX(), dest.getMaxY()));
  const Vec2 tr = full.apply(Vec2(dest.getMaxX(), dest.getMaxY()));
  const Vec2 bl = full.apply(Vec2(dest.getMinX(), dest.getMinY()));
  const Vec2 u = minus(tr, tl);
  const Vec2 v = minus(bl, tl);
  const float w = length(u);
  const float h = length(v);
  // A quad squeezed to nothing has edges without a direction, so no angle could be taken from
  // them.
  if (w < 1e-4f || h < 1e-4f) return;

  SDL_Rect src{0, 0, 0, 0};
  if (texture) {
    const int x0 = std::clamp(static_cast<int>(std::lround(source.getMinX())), 0, textureW);
    const int y0 = std::clamp(static_cast<int>(std::lround(source.getMinY())), 0, textureH);
    const int x1 = std::clamp(static_cast<int>(std::lround(source.getMaxX())), 0, textureW);
    const int y1 = std::clamp(static_cast<int>(std::lround(source.getMaxY())), 0, textureH);
    if (x1 <= x0 || y1 <= y0) return;
    src = {x0, y0, x1 - x0, y1 - y0};
    // Modulation is state kept by the SDL texture, so it is set for each draw; otherwise the
    // previous sprite's colour would carry over.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  }

  // The dot product divided by w * h is the cosine between the edges, so corners within about 0.06
  // degrees of square pass.
  const bool rectangle = std::abs(u.x * v.x + u.y * v.y) <= 1e-3f * w * h;
  if (rectangle) {
    // In pixels y runs downwards, so an unmirrored quad has a positive cross product. A horizontal
    // flip reverses u but not v, hence the angle from v when mirrored. A vertical flip, u (w, 0)
    // and v (0, -h), comes out as a horizontal flip turned by 180 degrees.
    const bool mirrored = u.x * v.y - u.y * v.x < 0.0f;
    const double angle =
        snapAngle(mirrored ? std::atan2(-v.x, v.y) * kRadToDeg : std::atan2(u.y, u.x) * kRadToDeg);
    // SDL turns a copy about the centre of its destination when given no pivot, so the unturned
    // rectangle is placed around the quad's centre.
    const Vec2 centre(tl.x + (u.x + v.x) * 0.5f, tl.y + (u.y + v.y) * 0.5f);
    const bool upright = std::fmod(std::abs(angle), 360.0) == 0.0;
    if (!texture) {
      // A solid rectangle turned by a quarter turn is still axis-aligned.
      const bool axisAligned = std::fmod(std::abs(angle), 90.0) == 0.0;
      if (axisAligned) {
        const bool sideways = std::fmod(std::abs(angle), 180.0) != 0.0;
        // Turned by 90 degrees, a 40 by 10 rectangle covers 10 by 40 pixels around the same
        // centre.
        const float bw = sideways ? h : w;
        const float bh = sideways ? w : h;
        SDL_FRect r{centre.x - bw * 0.5f, centre.y - bh * 0.5f, bw, bh};
        SDL_RenderFillRectF(renderer_, &r);
        return;
      }
    } else {
      SDL_FRect r{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
      const int pw = static_cast<int>(std::lround(w));
      const int ph = static_cast<int>(std::lround(h));
      if (software_ && upright && !mirrored && (pw != src.w || ph != src.h) && pw > 0 && ph > 0) {
        // From the transform, not the rounded size, so every frame of a sheet drawn at the
        // frame's scale shares one copy.
        const int scaleX = static_cast<int>(std::lround(1000.0 * w / source.size.width));
        const int scaleY = static_cast<int>(std::lround(1000.0 * h / source.size.height));
        if (const Copies::Scaled* scaled = scaledCopy(*entry, *image, scaleX, scaleY)) {
          // The frame's rectangle in the stretched picture.
          const int x0 = static_cast<int>(std::lround(src.x * (scaleX / 1000.0)));
          // A frame at y 128 drawn at scale 1500 starts at 192 in the stretched picture.
          const int y0 = static_cast<int>(std::lround(src.y * (scaleY / 1000.0)));
          // Rounding can put the frame's far edge just past the stretched picture, so the size is
          // cut to what is left. If nothing is left, the ordinary copy below draws the frame.
          const SDL_Rect from{x0, y0, std::min(pw, scaled->w - x0), std::min(ph, scaled->h - y0)};
          if (from.w > 0 && from.h > 0) {
            // The stretched copy is an SDL texture of its own, so the modulation set above does
            // not reach it.
            SDL_SetTextureColorMod(scaled->texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(scaled->texture, color.a);
            const SDL_Rect at{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), from.w, from.h};
            blit(scaled->texture, scaled->ink, from, at);
            return;
          }
        }
      }
      // The size already matches, so rounding the position to whole pixels is enough for an
      // unscaled copy.
      if (software_ && upright && !mirrored && pw == src.w && ph == src.h) {
        const SDL_Rect at{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), pw, ph};
        blit(texture, entry->ink, src, at);
        return;
      }
      if (upright && !mirrored) {
        SDL_RenderCopyF(renderer_, texture, &src, &r);
      } else {
        SDL_RenderCopyExF(renderer_, texture, &src, &r, angle, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      }
      return;
    }
  }

  // Skewed quads (and turned solid rectangles): two triangles.
  const Vec2 br(tr.x + v.x, tr.y + v.y);
  // SDL_RenderGeometry ignores the texture's own colour and alpha modulation, so the colour goes
  // in with each vertex.
  const SDL_Color c = sdlColor(color);
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  if (texture) {
    u0 = static_cast<float>(src.x) / static_cast<float>(textureW);
    v0 = static_cast<float>(src.y) / static_cast<float>(textureH);
    u1 = static_cast<float>(src.x + src.w) / static_cast<float>(textureW);
    v1 = static_cast<float>(src.y + src.h) / static_cast<float>(textureH);
  }
  const SDL_Vertex vertices[4] = {
      {{tl.x, tl.y}, c, {u0, v0}},
      {{tr.x, tr.y}, c, {u1, v0}},
      {{br.x, br.y}, c, {u1, v1}},
      {{bl.x, bl.y}, c, {u0, v1}},
  };
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

}  // namespace engine
