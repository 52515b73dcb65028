#pragma once

#include "common/ShapeNode.h"

// A rectangle filling the content size, solid or outlined. The size is the
// user's to set; a new rectangle has none.
class RectangleNode : public ShapeNode {
public:
    static RectangleNode* create(bool solid);

    using ShapeNode::init;
    virtual bool init(bool solid);

    virtual float getWidth() const { return getContentSize().width; }
    virtual void setWidth(float width);
    virtual float getHeight() const { return getContentSize().height; }
    virtual void setHeight(float height);
    virtual bool isSolid() const { return solid_; }
    virtual void setSolid(bool solid) { solid_ = solid; }

protected:
    void onDrawCallback() override;

private:
    bool solid_ = true;
};
