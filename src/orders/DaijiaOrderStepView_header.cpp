#include "orders/DaijiaOrderStepView_header.h"

#include "platform/ui/NibRegistry.h"

namespace
{
const QString kNibName = QStringLiteral("DaijiaOrderStepView_header");
}

DaijiaOrderStepView_header::DaijiaOrderStepView_header(QWidget* parent)
    : OrderStepView_header(parent)
{
}

DaijiaOrderStepView_header* DaijiaOrderStepView_header::loadFromNib()
{
    if (!NibRegistry::hasNib(kNibName))
        NibRegistry::registerNib(kNibName, [](QObject*) { return buildFile(new DaijiaOrderStepView_header); });
    return NibRegistry::firstObjectOfType<DaijiaOrderStepView_header>(kNibName);
}
