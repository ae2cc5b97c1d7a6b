/*
 * Stacks the forms of up to three drivers and keeps their records, which the forms fill through
 * borrowed pointers. All three forms are created at once, and the second and third are folded to
 * height 0 when not needed. Each fold or unfold comes back through didViewResizeWithFlag, which
 * moves the third form, adjusts this block's height and passes the change outwards under the
 * block's own flag.
 */
#include "overseas/OrderWStepView2_DriverInfos.h"

#include "platform/ui/NibRegistry.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kOrderWStepView2DriverInfosNibName = QStringLiteral("OrderWStepView2_DriverInfos");

// The interface file: an empty block the forms are stacked into.
QList<QObject*> orderWStepView2DriverInfosBuildFile(QObject*)
{
    auto* block = new OrderWStepView2_DriverInfos;
    // Starts at height 0 because addDriverView uses the current height as the next form's top.
    ViewExt::setFrame(block, QRectF(0, 0, 320, 0));
    return {block};
}
} // namespace

OrderWStepView2_DriverInfos::OrderWStepView2_DriverInfos(QWidget* parent)
    : QWidget(parent)
{
}

OrderWStepView2_DriverInfos* OrderWStepView2_DriverInfos::driverInfosView()
{
    if (!NibRegistry::hasNib(kOrderWStepView2DriverInfosNibName))
        NibRegistry::registerNib(kOrderWStepView2DriverInfosNibName, orderWStepView2DriverInfosBuildFile);
    auto* block = NibRegistry::firstObjectOfType<OrderWStepView2_DriverInfos>(kOrderWStepView2DriverInfosNibName);
    if (!block)
        return nullptr;
    block->m_firstDriver.setSelected(true);
    block->m_firstDriverView = block->addDriverView(&block->m_firstDriver);
    block->m_secondDriverView = block->addDriverView(&block->m_secondDriver);
    block->m_thirdDriverView = block->addDriverView(&block->m_thirdDriver);
    // The forms are stacked at full size first and folded afterwards: 240 + 184 + 184 = 608, and
    // with neither extra driver needed 608 - 184 - 184 = 240. The outer delegate is not set yet,
    // so the result has to be read with obtainViewHeight.
    if (block->m_secondDriverView)
        block->m_secondDriverView->setViewVisibility(block->m_needSecondDriver);
    if (block->m_thirdDriverView)
        block->m_thirdDriverView->setViewVisibility(block->m_needThirdDriver);
    return block;
}

OrderWStepView2_DriverInfo* OrderWStepView2_DriverInfos::addDriverView(DriverInfo* driver)
{
    OrderWStepView2_DriverInfo* form = OrderWStepView2_DriverInfo::driverInfoView();
    if (!form)
        return nullptr;
    form->setViewResizeDelegate(this);
    // Only type 1 keeps the licence row. This must come before the height is added below, since it
    // shortens the form from 240 to 184.
    if (driver->driverType() != 1)
        form->setDriverlicenceHidden(true);
    form->setDriverInfoAndNotifyUI(driver);
    ViewExt::setY(form, ViewExt::height(this));
    ViewExt::addSubview(this, form);
    ViewExt::setHeight(this, ViewExt::height(this) + ViewExt::height(form));
    return form;
}

void OrderWStepView2_DriverInfos::setViewResizeDelegate(MVTViewResizeDelegate* delegate, int flag)
{
    m_viewResizeDelegate = delegate;
    m_flag = flag;
}

void OrderWStepView2_DriverInfos::resetNeedSecondDriver(bool need)
{
    m_needSecondDriver = need;
    // Set here as well as in the form, so the record is right even if the form doesn't exist.
    m_secondDriver.setSelected(need);
    if (m_secondDriverView)
        m_secondDriverView->setViewVisibility(need);
}

void OrderWStepView2_DriverInfos::resetNeedThirdDriver(bool need)
{
    m_needThirdDriver = need;
    m_thirdDriver.setSelected(need);
    if (m_thirdDriverView)
        m_thirdDriverView->setViewVisibility(need);
}

void OrderWStepView2_DriverInfos::didViewResizeWithFlag(int flag, const QSizeF& fromSize, const QSizeF& toSize)
{
    const qreal d = toSize.height() - fromSize.height();
    // The second form already has its new height, so its lower edge is the third's new top: 240
    // when folded, 424 when shown.
    if (flag == 2 && m_secondDriverView && m_thirdDriverView)
        ViewExt::setY(m_thirdDriverView, ViewExt::maxY(m_secondDriverView));
    const QSizeF old = ViewExt::size(this);
    // Applies only the difference, for example -184 for a form that folds, and leaves the width
    // alone.
    ViewExt::setHeight(this, old.height() + d);
    if (MVTViewResizeDelegate* delegate = m_viewResizeDelegate.get())
        delegate->didViewResizeWithFlag(m_flag, old, QSizeF(old.width(), old.height() + d));
}

bool OrderWStepView2_DriverInfos::validateInfo(const QString&)
{
    // Drivers who aren't needed become null and are skipped. The check stops at the first failure
    // and keeps that driver's message; success clears it.
    DriverInfo* drivers[] = {
        &m_firstDriver, m_needSecondDriver ? &m_secondDriver : nullptr, m_needThirdDriver ? &m_thirdDriver : nullptr};
    for (DriverInfo* driver : drivers) {
        if (driver && !driver->validateInfo()) {
            m_message = driver->message();
            return false;
        }
    }
    m_message = QString();
    return true;
}

qreal OrderWStepView2_DriverInfos::obtainViewHeight() const
{
    return ViewExt::height(this);
}

void OrderWStepView2_DriverInfos::setKeyboardToolbarHelper(KeyboardToolbarHelper* helper)
{
    m_keyboardToolbarHelper = helper;
    if (!helper)
        return;
    if (m_firstDriverView)
        m_firstDriverView->setKeyboardToolbarHelper(helper);
    // The needs are read at this moment, so set them before handing over the helper.
    if (m_needSecondDriver && m_secondDriverView)
        m_secondDriverView->setKeyboardToolbarHelper(helper);
    if (m_needThirdDriver && m_thirdDriverView)
        m_thirdDriverView->setKeyboardToolbarHelper(helper);
}
