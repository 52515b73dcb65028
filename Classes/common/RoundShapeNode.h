#pragma once

#include <memory>

#include "common/ShapeNode.h"

// What circles and rings share: a radius cut into straight segments, anchored
// at the middle, and a vertex array rebuilt only after the geometry changed.
// The array grows when a shape needs more vertices and is never shrunk.
class RoundShapeNode : public ShapeNode {
public:
    virtual float getRadius() const { return radius_; }
    virtual void setRadius(float radius);
    virtual float getPixelsPerSegment() const { return pixelsPerSegment_; }
    virtual void setPixelsPerSegment(float pixelsPerSegment);
    virtual int getNumberOfSegments() const { return numberOfSegments_; }
    // Also sets the pixels per segment that gives this count.
    virtual void setNumberOfSegments(int numberOfSegments);
    virtual bool isSolid() const { return solid_; }
    virtual void setSolid(bool solid);

    // The vertices as last built; null before the first draw.
    const Point* getVertices() const { return vertices_.get(); }
    int getVertexCapacity() const { return vertexCapacity_; }

    // Few enough segments for any radius on screen, many enough for a shape.
    static constexpr int kMinSegments = 3;
    static constexpr int kMaxSegments = 8192;

protected:
    // False (logged) for a negative radius or pixels per segment not above 0.
    bool initRound(float radius, float pixelsPerSegment, bool solid);
    void markDirty() { dirty_ = true; }
    // centre + radius × (cos, sin) of the k-th segment's angle.
    Point getRimPoint(float radius, int k) const;

    virtual void updateContentSize() = 0;
    virtual int getVertexCount() const = 0;
    virtual void buildVertices(Point* vertices) const = 0;
    virtual void drawShape(const Point* vertices) const = 0;

    void onDrawCallback() override;

private:
    static int segmentsFor(float radius, float pixelsPerSegment);

    std::unique_ptr<Point[]> vertices_;
    float radius_ = 0;
    float pixelsPerSegment_ = 1;
    int numberOfSegments_ = kMinSegments;
    bool solid_ = true;
    int vertexCapacity_ = 0;
    bool dirty_ = true;
};
