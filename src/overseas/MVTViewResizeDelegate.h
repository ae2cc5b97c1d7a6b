#pragma once

#include "platform/base/Trackable.h"

#include <QSizeF>

// Told by a block of a booking step after its own height changed; the flag names the block.
class MVTViewResizeDelegate : public virtual Trackable
{
public:
    virtual void didViewResizeWithFlag(int flag, const QSizeF& fromSize, const QSizeF& toSize) = 0;
};
