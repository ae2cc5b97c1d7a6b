#pragma once

#include <memory>

// Base of every object that others may refer to without owning it (delegates,
// targets). Its token dies with the object, so a WeakRef to it can never dangle.
class Trackable
{
public:
    Trackable()
        : m_token(std::make_shared<char>(0))
    {
    }
    // A copy is a different object and must not share the original's lifetime.
    Trackable(const Trackable&)
        : m_token(std::make_shared<char>(0))
    {
    }
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<char> lifetimeToken() const { return m_token; }

private:
    std::shared_ptr<char> m_token;
};
