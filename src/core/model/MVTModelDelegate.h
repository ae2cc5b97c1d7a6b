#pragma once

#include "platform/base/Trackable.h"

class MVTModel;

// Told the outcome of each load of a server model: 0 success (data holds the parsed
// reply), 1 refused by the server, -1 failed.
class MVTModelDelegate : public virtual Trackable
{
public:
    virtual void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
    {
        (void)requestCode;
        (void)resultCode;
        (void)data;
    }
};
