#pragma once

#include <cstddef>
#include <vector>

// Intrusive reference counting. A new object starts with one reference owned
// by its creator; autorelease() hands that reference to the pool, which drops
// it when the frame ends.
class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();

    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    void retain();
    void release();
    EngineObject* autorelease();

    unsigned int getReferenceCount() const { return referenceCount_; }

    // Objects alive right now; the soak tests watch it between levels.
    static std::size_t getLiveObjectCount();

private:
    unsigned int referenceCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(EngineObject* object);
    void drain();
    bool contains(const EngineObject* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<EngineObject*> objects_;
    std::vector<EngineObject*> draining_;
};

// Retain-on-assign holder for members that keep an engine object alive.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ~RefPtr() { if (object_) object_->release(); }

    RefPtr& operator=(T* object) {
        if (object) object->retain();
        if (object_) object_->release();
        object_ = object;
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            if (object_) object_->release();
            object_ = other.object_;
            other.object_ = nullptr;
        }
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};
