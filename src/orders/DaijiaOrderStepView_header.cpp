/*
 * Supplies the header from its own interface name, registering the builder the first time it is
 * asked for.
 */
#include "orders/DaijiaOrderStepView_header.h"

#include "platform/ui/NibRegistry.h"

namespace
{
const QString kDaijiaOrderStepViewHeaderNibName = QStringLiteral("DaijiaOrderStepView_header");
}

DaijiaOrderStepView_header::DaijiaOrderStepView_header(QWidget* parent)
    : OrderStepView_header(parent)
{
}

DaijiaOrderStepView_header* DaijiaOrderStepView_header::loadFromNib()
{
    // Later calls find the name registered and skip this. The builder ignores the owner it is
    // given and fills a new header.
    if (!NibRegistry::hasNib(kDaijiaOrderStepViewHeaderNibName))
        NibRegistry::registerNib(
            kDaijiaOrderStepViewHeaderNibName, [](QObject*) { return buildFile(new DaijiaOrderStepView_header); });
    return NibRegistry::firstObjectOfType<DaijiaOrderStepView_header>(kDaijiaOrderStepViewHeaderNibName);
}
