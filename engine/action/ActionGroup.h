#pragma once

#include <vector>

#include "engine/action/Action.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/base/EngineObject.h"

// Runs child actions on the group's target, each in its own window of the
// group's time. A child starts when the time reaches its window, gets its
// share of the progress, and is stopped as soon as the time has passed its
// end; so a zero-length child (a call, a show) runs exactly once, at its
// moment, and never overlaps the children after it in a sequence.
class ActionGroup : public ActionInterval {
public:
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    enum class Layout { OneAfterAnother, SideBySide };

    // Holds a reference to each action; false (logged) when one is null.
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions, Layout layout, const char* groupName);
    std::vector<FiniteTimeAction*> clonedActions() const;
    // False when a child has no reverse (the child has logged it).
    bool reversedActions(std::vector<FiniteTimeAction*>& reversed) const;

private:
    enum class State { Waiting, Running, Done };
    struct Member {
        RefPtr<FiniteTimeAction> action;
        float start;
        float end;
        State state;
    };

    std::vector<Member> members_;
};

// The making of a group Self from a list of actions, or from two.
template <typename Self>
class ActionGroupOf : public ActionGroup {
public:
    static Self* create(const std::vector<FiniteTimeAction*>& actions) {
        return createAutoreleased<Self>([&](Self& a) { return a.initWithActions(actions); });
    }
    static Self* create(FiniteTimeAction* first, FiniteTimeAction* second) { return create({first, second}); }
};
