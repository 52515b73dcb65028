/*
 * Reference counting with a pool for delayed releases. An object deletes itself when its count
 * reaches 0; autorelease leaves one release to the pool, which makes it at the next drain. The
 * counters are changed without any locking here.
 */
#include "engine/base/EngineObject.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace {
std::size_t g_liveObjects = 0;
}

EngineObject::EngineObject() { ++g_liveObjects; }

EngineObject::~EngineObject() { --g_liveObjects; }

void EngineObject::retain() { ++referenceCount_; }

void EngineObject::release() {
    if (referenceCount_ == 0) {
        logError("EngineObject %p released more often than retained", static_cast<void*>(this));
        return;
    }
    // The object may be gone after this, so a caller must not use it after giving up its own
    // reference.
    if (--referenceCount_ == 0) delete this;
}

EngineObject* EngineObject::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

std::size_t EngineObject::getLiveObjectCount() { return g_liveObjects; }

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

// Duplicates are kept: an object added twice is released twice.
void AutoreleasePool::addObject(EngineObject* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others, so
    // drain until the pool stays empty.
    while (!objects_.empty()) {
        // The swap lets objects added during the releases go into objects_ for the next round,
        // without disturbing the loop over draining_.
        draining_.swap(objects_);
        for (EngineObject* object : draining_) object->release();
        draining_.clear();
    }
}

bool AutoreleasePool::contains(const EngineObject* object) const {
    // During a drain, the batch being released sits in draining_ and is not found here.
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}
