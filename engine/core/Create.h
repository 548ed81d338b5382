#pragma once
#include <new>

// Two-phase construction: allocate, run init(), answer the object autoreleased, or nullptr
// (with the half-built object destroyed) when init() fails.
#define ENG_CREATE_FUNC(T)             \
    static T* create() {               \
        T* p = new (std::nothrow) T(); \
        if (p && p->init()) {          \
            p->autorelease();          \
            return p;                  \
        }                              \
        delete p;                      \
        return nullptr;                \
    }

namespace eng {
// Finishes a two-phase construction for create functions with arguments.
template <class T>
T* finishCreate(T* p, bool ok) {
    if (p && ok) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}
}  // namespace eng
