/*
 * Keeps the tree of nodes and carries transforms, look, life cycle and drawing down it. Adding and
 * detaching a child change its reference and parent link together, and run its enter or exit hooks
 * if it joins or leaves a running parent. Geometry setters only mark a cached matrix dirty, and it
 * is rebuilt when next asked for, as in visit(). Opacity and colour are instead pushed to the
 * children as soon as they change. The flags running_ and paused_ together decide whether a node's
 * scheduled calls, actions and event listeners are active.
 */
#include "engine/scene/SceneNode.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace {
// Shared by all nodes, as only the relative order of siblings matters.
std::uint32_t g_nextOrderOfArrival = 1;

Director& director() { return Director::getInstance(); }

// Visits the children there were when the walk began, holding each one
// meanwhile: a life-cycle hook may add, remove or release its siblings.
template <typename Visit>
void forEachHeldChild(std::vector<SceneNode*> snapshot, Visit visit) {
    // All are retained before the first visit, since visiting one child may drop the last other
    // reference to a later one. The list is a copy, so changes to children_ do not disturb the
    // loop.
    for (SceneNode* child : snapshot) child->retain();
    for (SceneNode* child : snapshot) {
        visit(child);
        child->release();
    }
}
}  // namespace

SceneNode* SceneNode::create() {
    return createAutoreleased<SceneNode>([](SceneNode& node) { return node.init(); });
}

SceneNode::SceneNode() = default;

// No exit hooks run here. Surviving children lose their parent link so that they don't point at a
// dead node, and the scheduler and dispatcher forget this target so that they don't call it.
SceneNode::~SceneNode() {
    // Children may outlive us only through their own holders.
    for (SceneNode* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    Director& d = director();
    d.getScheduler().unscheduleAllForTarget(this);
    d.getEventDispatcher().removeEventListenersForTarget(this);
}

bool SceneNode::init() { return true; }

// Hierarchy -----------------------------------------------------------------

void SceneNode::addChild(SceneNode* child) { addChild(child, child ? child->localZOrder_ : 0); }

void SceneNode::addChild(SceneNode* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
}

void SceneNode::addChild(SceneNode* child, int localZOrder, int tag) {
    if (!child) {
        logError("SceneNode::addChild: null child");
        return;
    }
    if (child->parent_) {
        logError("SceneNode::addChild: child already has a parent");
        return;
    }
    if (child == this) {
        logError("SceneNode::addChild: a node cannot be its own child");
        return;
    }
    // The tag is set before the child enters, so its hooks already see its final tag and parent.
    child->tag_ = tag;
    insertChild(child, localZOrder);
    // Under a parent that is not running the hooks wait: the parent's own onEnter() will reach the
    // child.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
}

// Takes the parent's reference, which detachChild() gives back. Sorting is put off until the order
// is needed, so adding many children costs one sort.
void SceneNode::insertChild(SceneNode* child, int localZOrder) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = g_nextOrderOfArrival++;
    child->markTransformDirty();
    children_.push_back(child);
    childrenNeedSorting_ = true;
}

// Searches direct children only and returns the first match in current list order, which sorting
// can change. Untagged children hold kInvalidTag, so asking for that value finds the first of
// them.
SceneNode* SceneNode::getChildByTag(int tag) const {
    for (SceneNode* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

SceneNode* SceneNode::getChildByName(const std::string& name) const {
    for (SceneNode* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void SceneNode::removeFromParent() { removeFromParentAndCleanup(true); }

// This may release the last reference to the node, so a caller should not touch it afterwards
// unless it holds its own.
void SceneNode::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void SceneNode::removeChild(SceneNode* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

// Removes one child at most, even if several share the tag.
void SceneNode::removeChildByTag(int tag, bool cleanup) {
    if (SceneNode* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void SceneNode::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Takes children from the back, so no others have to shift. The list is tested again each time, so
// a child added by an exit hook is removed too.
void SceneNode::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void SceneNode::detachChild(SceneNode* child, std::size_t index, bool cleanup) {
    // Keep the child alive through its exit hooks.
    child->retain();
    // The child leaves the list before its hooks run, so a hook that calls removeFromParent()
    // finds nothing to remove and the reference is not released twice. parent_ stays set until
    // after cleanup, so the hooks can still reach the parent.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();  // the parent's reference
    child->release();  // ours
}

// A new arrival number puts the child in front of siblings with the same z-order, even when its
// own z-order has not changed.
void SceneNode::reorderChild(SceneNode* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = g_nextOrderOfArrival++;
    childrenNeedSorting_ = true;
}

void SceneNode::setLocalZOrder(int z) {
    // Goes through the parent because its list must be sorted again. Without a parent there is no
    // order to update.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

// Takes the window size as it is now; a later change of window size is not followed.
void SceneNode::coverWindow() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance().getWinSize());
}

void SceneNode::sortChildrenIfNeeded() {
    if (!childrenNeedSorting_) return;
    // std::sort does not keep equal elements in order, so arrival numbers settle ties and
    // overlapping siblings don't swap.
    std::sort(children_.begin(), children_.end(), [](const SceneNode* a, const SceneNode* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenNeedSorting_ = false;
}

// Geometry ------------------------------------------------------------------

void SceneNode::markTransformDirty() { transformDirty_ = true; }

void SceneNode::setPosition(const Point& position) {
    position_ = position;
    markTransformDirty();
}

void SceneNode::setAnchorPoint(const Point& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Point SceneNode::getAnchorPointInPoints() const {
    return Point(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void SceneNode::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void SceneNode::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void SceneNode::setScale(float scale) { setScale(scale, scale); }

// Writes both fields directly, not through the virtual setScaleX() and setScaleY(), so overrides
// of those are not called from here.
void SceneNode::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void SceneNode::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void SceneNode::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void SceneNode::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

// The matrix is copied, so the caller's may be temporary. Null removes it.
void SceneNode::setAdditionalTransform(const AffineTransform* transform) {
    hasAdditionalTransform_ = transform != nullptr;
    additionalTransform_ = transform ? *transform : AffineTransform::kIdentity;
    markTransformDirty();
}

// Rebuilds the matrix only when dirty, so any code that changes a field used here must call
// markTransformDirty() or the old placement stays in use.
AffineTransform SceneNode::getNodeToParentTransform() const {
    if (transformDirty_) {
        // parent <- translate(position) · rotate · scale · translate(-anchor)
        Point anchor = ignoreAnchorPointForPosition_ ? Point::kZero : getAnchorPointInPoints();
        // Points pass through the factors from right to left. With size 100 x 50, anchor (0.5,
        // 0.5), scale 2, no rotation and position (200, 100), the corner (0, 0) goes to (-50,
        // -25), then (-100, -50), then (100, 50). If the anchor is ignored, scaling and rotation
        // pivot on the lower-left corner instead.
        AffineTransform t = AffineTransform::translation(position_.x, position_.y) *
                            AffineTransform::rotationClockwise(rotation_) *
                            AffineTransform::scaling(scaleX_, scaleY_) *
                            AffineTransform::translation(-anchor.x, -anchor.y);
        if (hasAdditionalTransform_) t = t * additionalTransform_;
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform SceneNode::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the nearest parent first
    // and the root last.
    for (const SceneNode* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform SceneNode::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Point SceneNode::convertToNodeSpace(const Point& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Point SceneNode::convertToWorldSpace(const Point& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Subtracts the anchor even when it is ignored for position.
Point SceneNode::convertToNodeSpaceAR(const Point& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point SceneNode::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// A null touch gives (0, 0), which a caller cannot tell from a real touch at the node's corner.
Point SceneNode::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point::kZero;
}

Rect SceneNode::getBoundingBox() const {
    AffineTransform t = getNodeToParentTransform();
    // All four corners are needed, since rotation or a negative scale can make any of them the
    // extreme. A 100 x 50 node turned by 90 degrees gives a box 50 wide and 100 high.
    Point corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                        t.apply({contentSize_.width, contentSize_.height}), t.apply({0, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Look ----------------------------------------------------------------------

void SceneNode::setVisible(bool visible) { visible_ = visible; }

bool SceneNode::isVisibleInHierarchy() const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void SceneNode::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    std::uint8_t parentOpacity = 255;
    // One level is enough, as the parent's displayed value already includes its own ancestors.
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void SceneNode::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The product is computed as int and rounded down: 128 under 128 gives 16384 / 255, which is
    // 64. A parent value of 255 changes nothing.
    displayedOpacity_ = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    // Runs before the children are updated, so an override sees this node's new value but the
    // children's old ones.
    onDisplayedColorChanged();
    if (cascadeOpacity_)
        for (SceneNode* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void SceneNode::setColor(const Color3B& color) {
    color_ = color;
    Color3B parentColor = Color3B::kWhite;
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

void SceneNode::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(static_cast<std::uint8_t>(color_.r * parentColor.r / 255),
                              static_cast<std::uint8_t>(color_.g * parentColor.g / 255),
                              static_cast<std::uint8_t>(color_.b * parentColor.b / 255));
    onDisplayedColorChanged();
    if (cascadeColor_)
        for (SceneNode* child : children_) child->updateDisplayedColor(displayedColor_);
}

void SceneNode::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    // Switching off passes 255, which returns the children to their own opacity at once.
    std::uint8_t mine = enabled ? displayedOpacity_ : 255;
    for (SceneNode* child : children_) child->updateDisplayedOpacity(mine);
}

void SceneNode::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    Color3B mine = enabled ? displayedColor_ : Color3B::kWhite;
    for (SceneNode* child : children_) child->updateDisplayedColor(mine);
}

void SceneNode::setUserObject(EngineObject* object) { userObject_ = object; }

// Life cycle ----------------------------------------------------------------

void SceneNode::onEnter() {
    // Set before the walk, so a child that a hook adds to this node is entered by addChild(); the
    // walk's snapshot does not hold it. The running_ test below skips children that have already
    // entered.
    running_ = true;
    forEachHeldChild(children_, [this](SceneNode* child) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    });
    // A node paused by pause() stays paused when it enters, until resume() is called.
    if (!paused_) {
        Director& d = director();
        d.getScheduler().resumeTarget(this);
        d.getActionManager().resumeTarget(this);
        d.getEventDispatcher().resumeEventListenersForTarget(this);
    }
}

// The base version carries the call downwards, so an override that leaves it out cuts off the
// nodes below.
void SceneNode::onEnterTransitionDidFinish() {
    forEachHeldChild(children_, [this](SceneNode* child) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    });
}

void SceneNode::onExitTransitionDidStart() {
    forEachHeldChild(children_, [this](SceneNode* child) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    });
}

void SceneNode::onExit() {
    Director& d = director();
    // Leaving only pauses the work, so a node removed without cleanup picks it up again at its
    // next onEnter().
    d.getScheduler().pauseTarget(this);
    d.getActionManager().pauseTarget(this);
    d.getEventDispatcher().pauseEventListenersForTarget(this);
    // Cleared before the children exit, so a child added by one of their hooks is not entered
    // under a node that is leaving.
    running_ = false;
    forEachHeldChild(children_, [this](SceneNode* child) {
        if (child->parent_ == this && child->running_) child->onExit();
    });
}

// Unlike onExit(), this discards the work of the whole subtree. A node added again afterwards must
// start its actions, callbacks and listeners anew.
void SceneNode::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    director().getEventDispatcher().removeEventListenersForTarget(this);
    forEachHeldChild(children_, [](SceneNode* child) { child->cleanup(); });
}

// Actions -------------------------------------------------------------------

Action* SceneNode::runAction(Action* action) {
    if (!action) {
        logError("SceneNode::runAction: null action");
        return nullptr;
    }
    // Work started while the node is off stage or paused is handed over as paused, and onEnter()
    // or resume() sets it going. scheduleUpdate() and schedule() follow the same rule.
    director().getActionManager().addAction(action, this, !running_ || paused_);
    return action;
}

void SceneNode::stopAllActions() { director().getActionManager().removeAllActionsFromTarget(this); }

void SceneNode::stopAction(Action* action) { director().getActionManager().removeAction(action); }

void SceneNode::stopActionByTag(int tag) { director().getActionManager().removeActionByTag(tag, this); }

Action* SceneNode::getActionByTag(int tag) const { return director().getActionManager().getActionByTag(tag, this); }

std::size_t SceneNode::getNumberOfRunningActions() const {
    return director().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// Scheduling ----------------------------------------------------------------

void SceneNode::scheduleUpdate() { director().getScheduler().scheduleUpdate(this, !running_ || paused_); }

void SceneNode::unscheduleUpdate() { director().getScheduler().unscheduleUpdate(this); }

bool SceneNode::isUpdateScheduled() const { return director().getScheduler().isUpdateScheduled(this); }

void SceneNode::update(float) {}

void SceneNode::schedule(std::function<void(float)> callback, const std::string& key, float interval, int repeat,
                         float delay) {
    director().getScheduler().schedule(std::move(callback), this, key, interval, repeat, delay, !running_ || paused_);
}

void SceneNode::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Interval 0 with no extra repeats leaves a single call after the delay.
    schedule(std::move(callback), key, 0, 0, delay);
}

void SceneNode::unschedule(const std::string& key) { director().getScheduler().unschedule(key, this); }

void SceneNode::unscheduleAllCallbacks() { director().getScheduler().unscheduleAllForTarget(this); }

// Holds this node only; its children keep running unless they are paused themselves.
void SceneNode::pause() {
    paused_ = true;
    Director& d = director();
    d.getScheduler().pauseTarget(this);
    d.getActionManager().pauseTarget(this);
    d.getEventDispatcher().pauseEventListenersForTarget(this);
}

void SceneNode::resume() {
    paused_ = false;
    // Off stage only the flag is cleared, and the next onEnter() does the resuming.
    if (!running_) return;
    Director& d = director();
    d.getScheduler().resumeTarget(this);
    d.getActionManager().resumeTarget(this);
    d.getEventDispatcher().resumeEventListenersForTarget(this);
}

// Drawing -------------------------------------------------------------------

void SceneNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // An invisible node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // Relies on the sort above, as the loop stops at the first z-order that is not negative. With
    // children at -1, 0 and 2, the one at -1 is drawn behind this node, and the second loop goes
    // on from the same index to draw 0 and 2 over it.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

void SceneNode::draw(Renderer&, const AffineTransform&) {}
