#pragma once

#include <memory>

// Base of every object that others may refer to without owning it (delegates,
// targets). Its token dies with the object, so a WeakRef to it can never dangle.
class Trackable
{
public:
    // Out of line: make_shared's machinery is then instantiated once, not in every file
    // that includes a delegate.
    Trackable();
    // A copy is a different object and must not share the original's lifetime.
    Trackable(const Trackable&);
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable();

    std::weak_ptr<char> lifetimeToken() const;

private:
    std::shared_ptr<char> m_token;
};
