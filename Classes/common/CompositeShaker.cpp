/*
 * Makes a group of shakers act as one. play, update and stop are passed to each member, and
 * finished caches whether all of them are done, so it is refreshed after each of those calls. The
 * combined offset is not stored but summed from the members on request.
 */
#include "common/CompositeShaker.h"

#include <cstdarg>

#include "engine/base/CreateAutoreleased.h"

CompositeShaker* CompositeShaker::create(Shaker* first, ...) {
    va_list rest;
    va_start(rest, first);
    CompositeShaker* composite = createAutoreleased<CompositeShaker>([&](CompositeShaker& made) {
        // The list is read until a null pointer, so the caller has to end it with one. A null
        // first argument gives an empty composite.
        for (Shaker* shaker = first; shaker; shaker = va_arg(rest, Shaker*)) made.add(shaker);
        made.finished = made.allFinished();
        return true;
    });
    va_end(rest);
    return composite;
}

void CompositeShaker::add(Shaker* shaker) { shakers.emplace_back(shaker); }

bool CompositeShaker::allFinished() const {
    for (const RefPtr<Shaker>& shaker : shakers)
        if (!shaker->isFinished()) return false;
    // An empty group counts as finished, even right after play.
    return true;
}

bool CompositeShaker::update(float dt) {
    if (finished) return true;
    bool all = true;
    // update stands left of && so that it runs for each member; the other way round, one
    // unfinished member would keep those after it from moving.
    for (const RefPtr<Shaker>& shaker : shakers) all = shaker->update(dt) && all;
    finished = all;
    return finished;
}

void CompositeShaker::play() {
    for (const RefPtr<Shaker>& shaker : shakers) shaker->play();
    finished = allFinished();
}

void CompositeShaker::stop(bool immediately) {
    for (const RefPtr<Shaker>& shaker : shakers) shaker->stop(immediately);
    finished = allFinished();
}

bool CompositeShaker::isFinished() const { return finished; }

Point CompositeShaker::getDeltaPosition() const {
    Point sum;
    for (const RefPtr<Shaker>& shaker : shakers) sum += shaker->getDeltaPosition();
    return sum;
}

Shaker* CompositeShaker::clone() const {
    return createAutoreleased<CompositeShaker>([&](CompositeShaker& copy) {
        for (const RefPtr<Shaker>& shaker : shakers) {
            // A member that cannot be copied has said so; the copy goes without it.
            if (Shaker* memberCopy = shaker->clone()) copy.add(memberCopy);
        }
        copy.finished = finished;
        return true;
    });
}
