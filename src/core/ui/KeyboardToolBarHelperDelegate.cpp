/*
 * Gives a form a fresh token in both constructors, so a copy never shares the life sign of its
 * original.
 */
#include "core/ui/KeyboardToolBarHelperDelegate.h"

KeyboardToolBarHelperDelegate::KeyboardToolBarHelperDelegate()
    : m_barToken(std::make_shared<char>(0))
{
}

KeyboardToolBarHelperDelegate::KeyboardToolBarHelperDelegate(const KeyboardToolBarHelperDelegate& other)
    : Trackable(other)
    , m_barToken(std::make_shared<char>(0))
{
}

KeyboardToolBarHelperDelegate::~KeyboardToolBarHelperDelegate() = default;
