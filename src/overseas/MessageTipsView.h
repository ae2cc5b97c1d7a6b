#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPageControl.h"

#include <QColor>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <functional>

class QTimer;

// The box of the booking's tips, one at a time with its flag's icon and colour, turning every
// 4 s. Its timer belongs to it, so it ends with the box at the latest.
class MessageTipsView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 4000;
    using Selector = std::function<void()>;

    explicit MessageTipsView(QWidget* parent = nullptr);

    // The first object of the interface file "MessageTipsView"; null when it holds none.
    static MessageTipsView* instanceFromNib();
    // Each tip a map of "flag" (integer) and "msg" (text).
    void refreshView(const QVariantList& tips);
    void loadData(int index);
    void nextPage();
    void previousPage();
    void closeView();
    // The timer's work: forward up to the last tip, then back and forth between the last two.
    void tick();
    void setTager(QObject* tager) { m_tager = tager; }
    void setSelector(Selector selector) { m_selector = std::move(selector); }
    // "#RRGGBB" or "0XRRGGBB" in either case, blanks around allowed; invalid for anything else.
    static QColor colorWithHexString(const QString& text);

    UIImageView* image() const { return m_image; }
    UILabel* messageLab() const { return m_messageLab; }
    UIButton* closeBtn() const { return m_closeBtn; }
    UIButton* preBtn() const { return m_preBtn; }
    UIButton* nextBtn() const { return m_nextBtn; }
    UIPageControl* page() const { return m_page; }
    QWidget* pageView() const { return m_pageView; }
    const QVariantList& isTips() const { return m_isTips; }
    int pageNum() const { return m_pageNum; }
    QTimer* timer() const { return m_timer; }

    void setImage(UIImageView* view) { m_image = view; }
    void setMessageLab(UILabel* label) { m_messageLab = label; }
    void setCloseBtn(UIButton* button) { m_closeBtn = button; }
    void setPreBtn(UIButton* button) { m_preBtn = button; }
    void setNextBtn(UIButton* button) { m_nextBtn = button; }
    void setPage(UIPageControl* page) { m_page = page; }
    void setPageView(QWidget* view) { m_pageView = view; }

private:
    void showPage(int index);

    QPointer<UIImageView> m_image;
    QPointer<UILabel> m_messageLab;
    QPointer<UIButton> m_closeBtn;
    QPointer<UIButton> m_preBtn;
    QPointer<UIButton> m_nextBtn;
    QPointer<UIPageControl> m_page;
    QPointer<QWidget> m_pageView;
    QVariantList m_isTips;
    int m_pageNum = 0;
    QTimer* m_timer = nullptr;
    QPointer<QObject> m_tager;
    Selector m_selector;
};
