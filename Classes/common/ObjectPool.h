#pragma once

#include "common/GameAssert.h"

// One node of a pool's lists; owns the object it holds.
template <typename T>
class SingleLink {
public:
    explicit SingleLink(T* data) : data(data) {}
    ~SingleLink() { delete data; }
    SingleLink(const SingleLink&) = delete;
    SingleLink& operator=(const SingleLink&) = delete;

    void SetData(T* object) { data = object; }
    // Hands the object over; the node holds nothing afterwards.
    T* Pop() {
        T* object = data;
        data = nullptr;
        return object;
    }

    T* data;
    SingleLink* next = nullptr;
};

// Keeps up to `capacity` spare objects of one class and hands them out again,
// last in first out. List nodes are recycled too, so a pool allocates only
// when both of its lists are empty.
template <typename T>
class ObjectPool {
public:
    explicit ObjectPool(int capacity) : capacity(capacity) {}
    ~ObjectPool() { Clear(); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A spare object, or a new one when none is kept; the caller constructs it.
    T* GetObject() {
        if (!freeList) return new T;
        SingleLink<T>* node = freeList;
        freeList = node->next;
        T* object = node->Pop();
        node->next = spareLinks;
        spareLinks = node;
        --count;
        GAME_ASSERT(count >= 0, "E1123456789", GAME_SOURCE("common/ObjectPool"));
        return object;
    }

    // Keeps the object, or deletes it when the pool is full.
    void ReturnObject(T* object) {
        if (!object) return;
        if (count >= capacity) {
            delete object;
            return;
        }
        SingleLink<T>* node = spareLinks;
        if (node) {
            spareLinks = node->next;
            node->SetData(object);
        } else {
            node = new SingleLink<T>(object);
        }
        node->next = freeList;
        freeList = node;
        ++count;
    }

    void Clear() {
        deleteList(freeList);
        deleteList(spareLinks);
        count = 0;
    }

    int getCount() const { return count; }

private:
    static void deleteList(SingleLink<T>*& head) {
        while (head) {
            SingleLink<T>* next = head->next;
            delete head;
            head = next;
        }
    }

    int capacity;
    int count = 0;
    SingleLink<T>* freeList = nullptr;
    SingleLink<T>* spareLinks = nullptr;
};
