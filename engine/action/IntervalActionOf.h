#pragma once

#include <tuple>
#include <type_traits>

#include "engine/base/CreateAutoreleased.h"

// An interval action made from a duration and `Args`: create runs
// initWithDuration, which keeps the arguments for Self's plan and reverse
// and for making the action again. Base is the family (a RotateAction, a
// MoveAction); its initWithArguments may check the arguments first.
template <typename Self, typename Base, typename... Args>
class IntervalActionOf : public Base {
public:
    static Self* create(float duration, Args... args) {
        return createAutoreleased<Self>([&](Self& a) { return a.initWithDuration(duration, args...); });
    }

    bool initWithDuration(float duration, Args... args) {
        arguments_ = std::make_tuple(args...);
        return Base::initWithArguments(duration, args...);
    }

protected:
    const std::tuple<std::decay_t<Args>...>& arguments() const { return arguments_; }

    // What Self's clone returns: an action made as this one was.
    Self* recreate() const {
        return std::apply([this](const auto&... args) { return create(this->duration_, args...); }, arguments_);
    }

private:
    std::tuple<std::decay_t<Args>...> arguments_;
};
