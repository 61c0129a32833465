/*
 * Does the float arithmetic that node placement and hit testing rest on. A Rect is an origin plus
 * a size, with its far edges computed on demand, and AffineTransform maps points directly and
 * rectangles through their corners. Transforms chain by multiplication, parent on the left, and
 * inverse() leads back from parent to child coordinates. Each equality operator compares exactly;
 * only Vec2::fuzzyEquals takes a tolerance.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Small value types of the 2D layer: points, sizes, rectangles, colours and the affine
// transform used for node placement. Coordinates are in design points, y pointing up,
// origin at the lower-left corner of the screen. Plain values, usable from any thread.

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }

  // hypot avoids the overflow and underflow that squaring very large or very small components
  // could cause.
  float length() const { return std::hypot(x, y); }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  // The tolerance applies to each axis separately and includes its limit: with eps 1, (0,0) and
  // (1,1) match although they lie about 1.41 apart.
  bool fuzzyEquals(const Vec2& o, float eps) const {
    return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
  }
};

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}

  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator/(float s) const { return {width / s, height / s}; }
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

// Width and height are expected to be non-negative. With a negative width getMaxX() falls below
// getMinX(), and containsPoint() is then false for every point.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr Vec2 getCenter() const { return {getMidX(), getMidY()}; }

  // Edges count as inside, so a tap on the border of a button hits it.
  constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Rectangles that only touch along an edge intersect.
  constexpr bool intersectsRect(const Rect& r) const {
    // Negates the four ways of lying strictly apart. Rect(0,0,10,10) and Rect(10,0,5,5) intersect
    // because 10 < 10 is false.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  constexpr bool intersects(const Rect& r) const { return intersectsRect(r); }
  // Smallest rectangle covering both. An empty rectangle still counts through its origin: a
  // default Rect joined with (10,10,5,5) gives (0,0,15,15), so start an accumulation from the
  // first real rectangle.
  Rect unionWithRect(const Rect& r) const {
    const float x0 = std::min(getMinX(), r.getMinX());
    const float y0 = std::min(getMinY(), r.getMinY());
    const float x1 = std::max(getMaxX(), r.getMaxX());
    const float y1 = std::max(getMaxY(), r.getMaxY());
    return {x0, y0, x1 - x0, y1 - y0};
  }
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;

  constexpr Color3B() = default;
  constexpr Color3B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }

  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color4B(const Color3B& c, std::uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
  constexpr bool operator==(const Color4B& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // These defaults form the identity, which is why identity() can return an empty initialiser.
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  float tx = 0.0f, ty = 0.0f;

  static constexpr AffineTransform identity() { return {}; }
  // (a, b) is where the unit x vector lands and (c, d) where the unit y vector lands, before the
  // translation is added.
  static constexpr AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
    AffineTransform t;
    t.a = a; t.b = b; t.c = c; t.d = d; t.tx = tx; t.ty = ty;
    return t;
  }

  constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Axis-aligned bounds of the transformed rectangle.
  Rect apply(const Rect& r) const {
    // All four corners are needed, since rotation or shear can make any of them the extreme one. A
    // quarter turn (a=0, b=1, c=-1, d=0) takes (0,0,2,1) to (-1,0,1,2).
    const Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
      x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  // this * o: applies o first, then this (o is the child, this the parent).
  constexpr AffineTransform operator*(const AffineTransform& o) const {
    // The child's translation passes through the parent's linear part. A parent with scale 2 and
    // tx 10 and a child with tx 5 give tx = 2*5 + 10 = 20; swapping the operands gives 15.
    return make(a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty);
  }

  // A degenerate transform (zero scale) has no inverse; it maps everything to the origin.
  AffineTransform inverse() const {
    const float det = a * d - b * c;
    // The test is for exactly zero, so a nearly flat transform still gets an inverse, with very
    // large coefficients.
    if (det == 0.0f) return make(0, 0, 0, 0, 0, 0);
    const float inv = 1.0f / det;
    // Scale 2 with tx 10 has det 4 and inverts to scale 0.5 with tx -5, so 16 maps back to 3.
    return make(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv);
  }

  constexpr bool operator==(const AffineTransform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
  }
};

}  // namespace engine
