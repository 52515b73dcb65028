/*
 * Plain float value types for 2-D work: points, sizes, rectangles and affine transforms. The
 * arithmetic operators return new values, and only Point's compound assignments change the object
 * in place. Rectangles are built from a point and a size, and transforms map points or compose
 * with one another. Equality is exact float comparison throughout, so two results reached by
 * different arithmetic may differ in the last bit and compare unequal.
 */
#pragma once

#include <cmath>

struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }
    Point& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which is enough when two lengths are only compared.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Point& o) const { return (*this - o).length(); }
    float dot(const Point& o) const { return x * o.x + y * o.y; }

    // Only declared here, because Point is incomplete inside its own body; the inline definition
    // below lets many sources include it.
    static const Point kZero;
};

inline constexpr Point Point::kZero{0, 0};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }

    static const Size kZero;
};

inline constexpr Size Size::kZero{0, 0};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2; }

    // All four edges count as inside. A negative width or height puts the maximum below the
    // minimum, so no point is contained.
    bool containsPoint(const Point& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis and negates it. Touching edges intersect: x spans 0 to 10 and
    // 10 to 15 leave no gap, since 10 < 10 is false.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

    static const Rect kZero;
};

inline constexpr Rect Rect::kZero{0, 0, 0, 0};

// 2-D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    // The defaults form the identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, as a direction or a difference of positions must not shift with the
    // origin.
    Point applyToVector(const Point& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // this ∘ other: first other, then this.
    AffineTransform operator*(const AffineTransform& o) const {
        // Order matters: translation(10, 0) * scaling(2, 2) takes (1, 1) to (2, 2), then to (12,
        // 2).
        return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
                b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A zero determinant has no inverse, and the identity is returned instead, so the caller
        // gets no sign of failure.
        if (det == 0) return {};
        float id = 1.0f / det;
        // With a = 2, d = 4, tx = 6 and the rest 0, det is 8 and the result has a = 0.5, d = 0.25,
        // tx = -3, which undoes x' = 2x + 6.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise positive, in degrees, as the scene graph uses it.
    static AffineTransform rotationClockwise(float degrees) {
        // The negated angle turns the usual counter-clockwise matrix around: 90 degrees takes (1,
        // 0) to about (0, -1).
        float r = -degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    static const AffineTransform kIdentity;
};

inline constexpr AffineTransform AffineTransform::kIdentity{};
