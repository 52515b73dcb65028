#pragma once

#include "common/RoundShapeNode.h"

// A band of the given thickness centred on the radius: solid (triangle
// strip) or its two edges (line loops). The inner edge never goes below the
// centre, so a band thicker than its diameter is a disc.
class RingNode : public RoundShapeNode {
public:
    static RingNode* create(float radius, float thickness, float pixelsPerSegment, bool solid);

    using RoundShapeNode::init;
    virtual bool init(float radius, float thickness, float pixelsPerSegment, bool solid);

    virtual float getThickness() const { return thickness_; }
    // Keeps the segment count, which follows the radius only.
    virtual void setThickness(float thickness);

    float getInnerRadius() const;
    float getOuterRadius() const { return getRadius() + thickness_ / 2; }

    // p in the parent's coordinates: the node's position is the centre.
    bool containsPoint(const Point& p) const override;

protected:
    void updateContentSize() override;
    int getVertexCount() const override;
    void buildVertices(Point* vertices) const override;
    void drawShape(const Point* vertices) const override;

private:
    float thickness_ = 0;
};
