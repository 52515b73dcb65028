/*
 * Plays a list of child actions as one interval action. Init gives each child a window on the
 * group's clock. update turns the group's progress into a time on that clock and takes each child
 * from Waiting through Running to Done, and a new start sets them all back to Waiting.
 */
#include "engine/action/ActionGroup.h"

#include <algorithm>

#include "engine/base/Log.h"

bool ActionGroup::initWithActions(const std::vector<FiniteTimeAction*>& actions, Layout layout,
                                  const char* groupName) {
    members_.clear();
    float total = 0;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        FiniteTimeAction* action = actions[i];
        if (!action) {
            logError("%s: action %zu is null", groupName, i);
            members_.clear();
            return false;
        }
        // Durations 1, 0 and 2 one after another give the windows 0-1, 1-1 and 1-3, total 3; side
        // by side they give 0-1, 0-0 and 0-2, total 2.
        float start = layout == Layout::OneAfterAnother ? total : 0;
        float end = start + action->getDuration();
        members_.push_back({action, start, end, State::Waiting});
        total = layout == Layout::OneAfterAnother ? end : std::max(total, end);
    }
    return ActionInterval::initWithDuration(total);
}

std::vector<FiniteTimeAction*> ActionGroup::clonedActions() const {
    std::vector<FiniteTimeAction*> clones;
    for (const Member& m : members_) clones.push_back(m.action->clone());
    return clones;
}

bool ActionGroup::reversedActions(std::vector<FiniteTimeAction*>& reversed) const {
    reversed.clear();
    for (const Member& m : members_) {
        FiniteTimeAction* r = m.action->reverse();
        if (!r) return false;
        reversed.push_back(r);
    }
    return true;
}

void ActionGroup::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    for (Member& m : members_) m.state = State::Waiting;
}

void ActionGroup::stop() {
    for (Member& m : members_) {
        // A waiting child has not been started and a done one is already stopped, so neither gets
        // a stop().
        if (m.state != State::Running) continue;
        m.state = State::Done;
        m.action->stop();
    }
    ActionInterval::stop();
}

void ActionGroup::update(float progress) {
    float time = progress * duration_;
    // A long frame that passes several windows still starts, finishes and stops each child in list
    // order before the next begins.
    for (Member& m : members_) {
        if (m.state == State::Done || time < m.start) continue;
        if (m.state == State::Waiting) {
            m.action->startWithTarget(target_);
            m.state = State::Running;
        }
        bool ended = time >= m.end;
        // An ended child gets exactly 1, which also keeps a zero-length window from dividing by
        // zero.
        m.action->update(ended ? 1 : (time - m.start) / (m.end - m.start));
        // A child can stop this group (a RemoveSelf, a call that stops the
        // target's actions); then nothing more may run.
        if (!target_) return;
        if (ended) {
            m.state = State::Done;
            m.action->stop();
        }
    }
}
