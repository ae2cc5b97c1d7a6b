#pragma once

#include "core/foundation/Amount.h"
#include "platform/ui/UIButton.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>

// How a booking-platform order is paid: the method (at the store or online), and for online
// payment the part (full amount or deposit) and the channel, each a row of buttons whose tags
// are the codes. Rows show and hide as the method and the form's settings allow, and the
// form hears when the chooser's size changes.
class VelmoraPayMethods : public QObject
{
    Q_OBJECT
public:
    using FrameCallback = std::function<void(const QRectF& frame)>;
    using SubmethodCallback = std::function<void(unsigned submethod)>;

    explicit VelmoraPayMethods(QObject* parent = nullptr);
    ~VelmoraPayMethods() override;

    // Loaded on first use; the stored permissions and selections are applied again.
    QWidget* view();
    bool isViewLoaded() const { return !m_view.isNull(); }
    QWidget* methodContainer() const { return m_methodContainer; }
    QWidget* submethodContainer() const { return m_submethodContainer; }
    QWidget* channelContainer() const { return m_channelContainer; }
    QList<UIButton*> methodItems() const { return living(m_methodItems); }
    QList<UIButton*> submethodItems() const { return living(m_submethodItems); }
    QList<UIButton*> channelItems() const { return living(m_channelItems); }
    // Outlets of the interface file.
    void setOutlets(QWidget* methodContainer, QWidget* submethodContainer, QWidget* channelContainer,
        const QList<UIButton*>& methodItems, const QList<UIButton*>& submethodItems,
        const QList<UIButton*>& channelItems);

    unsigned selectedMethod() const { return m_selectedMethod; }
    void setSelectedMethod(unsigned method);
    unsigned selectedSubmethod() const { return m_selectedSubmethod; }
    void setSelectedSubmethod(unsigned submethod);
    unsigned selectedChannel() const { return m_selectedChannel; }
    void setSelectedChannel(unsigned channel);

    bool methodContainerVisable() const { return m_methodContainerVisable; }
    void setMethodContainerVisable(bool visable);
    bool submethodContainerVisable() const { return m_submethodContainerVisable; }
    void setSubmethodContainerVisable(bool visable);
    bool channelContainerVisable() const { return m_channelContainerVisable; }
    void setChannelContainerVisable(bool visable);

    bool animated() const { return m_animated; }
    void setAnimated(bool animated) { m_animated = animated; }
    void setDidSelectSubmethod(SubmethodCallback callback) { m_didSelectSubmethod = std::move(callback); }
    void setWillResizeView(FrameCallback callback) { m_willResizeView = std::move(callback); }
    void setDidResizedView(FrameCallback callback) { m_didResizedView = std::move(callback); }

    void selectMethod(UIButton* sender);
    void selectSubmethod(UIButton* sender);
    void selectChannel(UIButton* sender);
    void disableSubmethod(int tag);
    // 0 keeps the deposit button's title.
    void setSubscription(const Amount& amount);
    // "do" and "paty" of the order.
    QString payMethodForVelmoraSubmitter() const;
    QString payChannelForVelmoraSubmitter() const;

    void showViews(const QList<QWidget*>& rows);
    void hideViews(const QList<QWidget*>& rows);
    // Drops the view; the state stays for the next view().
    void releaseMemory();

private:
    static QList<UIButton*> living(const QList<QPointer<UIButton>>& buttons);
    static void selectAmong(const QList<QPointer<UIButton>>& buttons, unsigned tag);
    void setRowVisable(QWidget* row, bool visable);
    // Rows that are shown stacked from the top.
    void layoutRows();
    void resizeStep(const QList<QWidget*>& rows, bool show);

    QPointer<QWidget> m_view;
    QPointer<QWidget> m_methodContainer;
    QPointer<QWidget> m_submethodContainer;
    QPointer<QWidget> m_channelContainer;
    QList<QPointer<UIButton>> m_methodItems;
    QList<QPointer<UIButton>> m_submethodItems;
    QList<QPointer<UIButton>> m_channelItems;
    unsigned m_selectedMethod = 1;
    unsigned m_selectedSubmethod = 1;
    unsigned m_selectedChannel = 1;
    bool m_methodContainerVisable = true;
    bool m_submethodContainerVisable = true;
    bool m_channelContainerVisable = true;
    bool m_animated = false;
    SubmethodCallback m_didSelectSubmethod;
    FrameCallback m_willResizeView;
    FrameCallback m_didResizedView;
    Amount m_subscription = Amount::fromFen(0);
};
