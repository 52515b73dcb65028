#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"

class Action;
class Renderer;
class Touch;

// A node of the scene graph. Children are kept sorted by local z-order, then
// by order of arrival; a parent holds one reference to each child.
class SceneNode : public EngineObject {
public:
    static constexpr int kInvalidTag = -1;

    static SceneNode* create();
    SceneNode();
    ~SceneNode() override;

    virtual bool init();

    // Hierarchy
    virtual void addChild(SceneNode* child);
    virtual void addChild(SceneNode* child, int localZOrder);
    virtual void addChild(SceneNode* child, int localZOrder, int tag);
    SceneNode* getChildByTag(int tag) const;
    SceneNode* getChildByName(const std::string& name) const;
    const std::vector<SceneNode*>& getChildren() const { return children_; }
    // Puts the children in drawing order (z-order, then order of arrival).
    void sortAllChildren() { sortChildrenIfNeeded(); }
    std::size_t getChildrenCount() const { return children_.size(); }
    SceneNode* getParent() const { return parent_; }
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(SceneNode* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(SceneNode* child, int localZOrder);

    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);
    float getGlobalZOrder() const { return globalZOrder_; }
    void setGlobalZOrder(float z) { globalZOrder_ = z; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // Geometry, in the parent's space unless said otherwise
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }

    // Anchor as a fraction of the content size; (0.5, 0.5) is the centre.
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const;
    // Scenes and layers place their lower-left corner at their position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Applied after the node's own transform (before the parent's).
    void setAdditionalTransform(const AffineTransform* transform);
    bool hasAdditionalTransform() const { return hasAdditionalTransform_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Relative to the anchor point instead of the lower-left corner.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // Look
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor is visible.
    bool isVisibleInHierarchy() const;

    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // When enabled, children multiply their opacity / colour by this node's.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // User data: an unowned pointer and a retained object.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(EngineObject* object);
    EngineObject* getUserObject() const { return userObject_.get(); }

    // Life cycle, called as the node joins or leaves a running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's actions and scheduled calls, and its children's.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Per-frame update(dt) and timed callbacks, through the scheduler.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt);
    // Calls `callback` every `interval` seconds (0: every frame), `repeat`
    // extra times after the first (-1: forever), first after `delay`.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  int repeat = -1, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();

    // Holds actions, scheduled calls and input listeners bound to this node.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // Drawing: visit() walks the tree, draw() queues this node's commands.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

    // Display state updates when opacity or colour changes up the tree.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

protected:
    // The window's size, placed by its lower-left corner: scenes and layers.
    void coverWindow();
    void sortChildrenIfNeeded();
    void insertChild(SceneNode* child, int localZOrder);
    void detachChild(SceneNode* child, std::size_t index, bool cleanup);
    void markTransformDirty();
    // Hook for subclasses whose drawing depends on the displayed colour.
    virtual void onDisplayedColorChanged() {}

private:
    std::vector<SceneNode*> children_;
    SceneNode* parent_ = nullptr;
    bool childrenNeedSorting_ = false;
    int localZOrder_ = 0;
    std::uint32_t orderOfArrival_ = 0;
    float globalZOrder_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorPointForPosition_ = false;
    bool hasAdditionalTransform_ = false;
    AffineTransform additionalTransform_;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    Color3B color_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    void* userData_ = nullptr;
    RefPtr<EngineObject> userObject_;

    bool running_ = false;
    bool paused_ = false;
};
