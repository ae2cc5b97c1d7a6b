#include "orders/DaijiaOrderStepView_header.h"

#include "platform/ui/NibRegistry.h"

namespace
{
const QString kDaijiaOrderStepViewheaderNibName = QStringLiteral("DaijiaOrderStepView_header");
}

DaijiaOrderStepView_header::DaijiaOrderStepView_header(QWidget* parent)
    : OrderStepView_header(parent)
{
}

DaijiaOrderStepView_header* DaijiaOrderStepView_header::loadFromNib()
{
    if (!NibRegistry::hasNib(kDaijiaOrderStepViewheaderNibName))
        NibRegistry::registerNib(
            kDaijiaOrderStepViewheaderNibName, [](QObject*) { return buildFile(new DaijiaOrderStepView_header); });
    return NibRegistry::firstObjectOfType<DaijiaOrderStepView_header>(kDaijiaOrderStepViewheaderNibName);
}
