#pragma once

#include "common/RoundShapeNode.h"

// A disc (triangle fan) or a circle outline (line loop), 2 × radius square.
class CircleNode : public RoundShapeNode {
public:
    static CircleNode* create(float radius, float pixelsPerSegment, bool solid);

    using RoundShapeNode::init;
    virtual bool init(float radius, float pixelsPerSegment, bool solid);

    // p in the parent's coordinates: the node's position is the centre.
    bool containsPoint(const Point& p) const override;

protected:
    void updateContentSize() override;
    int getVertexCount() const override;
    void buildVertices(Point* vertices) const override;
    void drawShape(const Point* vertices) const override;
};
