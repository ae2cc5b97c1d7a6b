#pragma once

#include "platform/base/Trackable.h"

#include <memory>

// A non-owning reference to a Trackable object; reads as null once the object is gone.
template <class T> class WeakRef
{
public:
    WeakRef() = default;
    WeakRef(T* object) { reset(object); } // NOLINT: implicit on purpose, like a pointer

    void reset(T* object = nullptr)
    {
        m_object = object;
        m_token = object ? static_cast<const Trackable*>(object)->lifetimeToken() : std::weak_ptr<char>();
    }
    WeakRef& operator=(T* object)
    {
        reset(object);
        return *this;
    }

    T* get() const { return m_token.expired() ? nullptr : m_object; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_object = nullptr;
    std::weak_ptr<char> m_token;
};
