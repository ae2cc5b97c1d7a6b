#include "core/foundation/MVTSetting.h"

#include "core/foundation/ObjectExt.h"

MVTSetting& MVTSetting::instance()
{
    // A function-local static is made once under the compiler's lock; never released.
    static MVTSetting* const setting = new MVTSetting;
    return *setting;
}

QString MVTSetting::description() const
{
    return ObjectExt::describe(*this);
}
