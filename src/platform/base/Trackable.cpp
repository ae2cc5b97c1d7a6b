/*
 * Gives each object, copies included, a token of its own that expires with it.
 */
#include "platform/base/Trackable.h"

Trackable::Trackable()
    : m_token(std::make_shared<char>(0))
{
}

Trackable::Trackable(const Trackable&)
    : m_token(std::make_shared<char>(0))
{
}

Trackable::~Trackable() = default;

std::weak_ptr<char> Trackable::lifetimeToken() const
{
    return m_token;
}
