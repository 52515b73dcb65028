#pragma once

#include "common/PathNode.h"

// One straight segment between two points of the node's own space.
class LineNode : public PathNode {
public:
    static LineNode* create(const Point& start, const Point& end);
    // Both ends at the origin.
    static LineNode* create();

    using PathNode::init;
    virtual bool init(const Point& start, const Point& end);

    virtual const Point& getStartPosition() const { return startPosition_; }
    virtual void setStartPosition(const Point& position) { startPosition_ = position; }
    virtual const Point& getEndPosition() const { return endPosition_; }
    virtual void setEndPosition(const Point& position) { endPosition_ = position; }

protected:
    void onDrawCallback() override;

private:
    Point startPosition_;
    Point endPosition_;
};
