/*
 * Shows a list of tips in a small box, one at a time, and turns the pages by timer or by button.
 * refreshView takes the list, resets the page to the first and starts the timer; nextPage and
 * previousPage then go through showPage, which moves m_pageNum and the dots and lets loadData fill
 * in the icon, colour and text. The widgets come from a builder registered under a nib name, and
 * most uses test them for null.
 */
#include "overseas/MessageTipsView.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/ViewExt.h"

#include <QTimer>

namespace
{
const QString kMessageTipsViewNibName = QStringLiteral("MessageTipsView");
const QColor kBorder(200, 200, 200);

struct Flag {
    int flag;
    const char* icon;
    const char* color;
};
// Links a tip's flag to its icon and text colour; a new kind of tip needs only a row here. Flag 0
// must stay unused, because a tip without a readable flag is read as 0.
const Flag kFlags[] = {
    {1, "ic_warning_tips.png", "#FB9311"},
    {2, "ic_important_tips.png", "#7EB540"},
    {3, "ic_time_tips.png", "#F17B65"},
};

UIButton* titledButton(QWidget* parent, const QRectF& frame, MessageTipsView* owner,
    const std::function<void()>& action, const QString& title, int size)
{
    UIButton* button = InterfaceParts::button(parent, frame, owner, action);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(QColor(120, 120, 120), UIControlStateNormal);
    button->setTitleColor(QColor(210, 210, 210), UIControlStateDisabled);
    button->setFont(UIFont::boldSystemFontOfSize(size));
    return button;
}

// The interface file: a white box of 260 x 92, the icon and up to three lines of the tip,
// the close button at the top right, and below a paging area with the previous and next
// buttons around the page dots.
QList<QObject*> buildTipsFile(QObject*)
{
    auto* box = new MessageTipsView;
    ViewExt::setFrame(box, QRectF(0, 0, 260, 92));
    ViewExt::setBackgroundColor(box, Qt::white);
    box->setImage(new UIImageView(box));
    ViewExt::setFrame(box->image(), QRectF(10, 12, 20, 20));
    box->setMessageLab(
        InterfaceParts::label(box, QRectF(38, 6, 192, 56), UIFont::systemFontOfSize(13), AppPalette::darkText()));
    box->messageLab()->setNumberOfLines(3);
    box->setCloseBtn(titledButton(
        box, QRectF(232, 2, 26, 26), box, [box] { box->closeView(); }, QStringLiteral("×"), 18));
    // The buttons and the dots are children of this area, so hiding it hides them all. It ends at
    // 62 + 28 = 90, inside the box height of 92.
    auto* paging = new QWidget(box);
    ViewExt::setFrame(paging, QRectF(0, 62, 260, 28));
    box->setPageView(paging);
    box->setPreBtn(titledButton(
        paging, QRectF(10, 0, 40, 28), box, [box] { box->previousPage(); }, QStringLiteral("‹"), 20));
    box->setNextBtn(titledButton(
        paging, QRectF(210, 0, 40, 28), box, [box] { box->nextPage(); }, QStringLiteral("›"), 20));
    auto* dots = new UIPageControl(paging);
    // The dots are white: they sit on a grey pill.
    ViewExt::setFrame(dots, QRectF(80, 6, 100, 16));
    ViewExt::setBackgroundColor(dots, QColor(185, 185, 185));
    // Half the height of 16, which makes the ends fully round.
    ViewExt::roundWithCornerRadius(dots, 8);
    box->setPage(dots);
    return {box};
}
} // namespace

MessageTipsView::MessageTipsView(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &MessageTipsView::tick);
}

MessageTipsView* MessageTipsView::instanceFromNib()
{
    // The builder is registered on first use only; later calls find the name already known.
    if (!NibRegistry::hasNib(kMessageTipsViewNibName))
        NibRegistry::registerNib(kMessageTipsViewNibName, buildTipsFile);
    return NibRegistry::firstObjectOfType<MessageTipsView>(kMessageTipsViewNibName);
}

void MessageTipsView::refreshView(const QVariantList& tips)
{
    // Starting a running timer restarts its interval, so the first tip of a new list gets its full
    // time. With fewer than two tips the timer still runs, but tick does nothing.
    m_timer->start();
    m_isTips = tips;
    m_pageNum = 0;
    ViewExt::strokeWithWidthWithColorWithRadius(this, 1, kBorder, 1);
    ViewExt::setOrigin(this, QPointF(30, 100));
    const bool paging = m_isTips.size() >= 2;
    if (m_pageView)
        m_pageView->setHidden(!paging);
    if (m_page && paging) {
        m_page->setNumberOfPages(static_cast<int>(m_isTips.size()));
        m_page->setCurrentPage(0);
    }
    loadData(0);
}

void MessageTipsView::loadData(int index)
{
    if (m_preBtn)
        m_preBtn->setEnabled(false);
    // Without tips the box stays empty rather than reading a tip that is not there.
    if (index < 0 || index >= m_isTips.size()) {
        if (m_messageLab)
            m_messageLab->setText(QString());
        return;
    }
    const QVariantMap tip = m_isTips.at(index).toMap();
    const int flag = tip.value(QStringLiteral("flag")).toInt();
    // A flag that matches no row changes neither icon nor colour, so those of the tip shown before
    // remain.
    for (const Flag& known : kFlags) {
        if (known.flag != flag)
            continue;
        if (m_image)
            m_image->setImage(ImageLibrary::imageNamed(QString::fromLatin1(known.icon)));
        if (m_messageLab)
            m_messageLab->setTextColor(colorWithHexString(QString::fromLatin1(known.color)));
    }
    if (m_messageLab)
        m_messageLab->setText(tip.value(QStringLiteral("msg")).toString());
}

void MessageTipsView::showPage(int index)
{
    m_pageNum = index;
    if (m_page)
        m_page->setCurrentPage(index);
    loadData(index);
}

void MessageTipsView::nextPage()
{
    // With an empty list last is -1, so the test below returns at once and no page is loaded.
    const int last = static_cast<int>(m_isTips.size()) - 1;
    if (m_pageNum >= last)
        return;
    showPage(m_pageNum + 1);
    // The button states are set after showPage because loadData switches the previous button off;
    // enabling it earlier would be undone.
    if (m_pageNum == last) {
        if (m_nextBtn)
            m_nextBtn->setEnabled(false);
        if (m_preBtn)
            m_preBtn->setEnabled(true);
    } else if (m_nextBtn) {
        m_nextBtn->setEnabled(true);
    }
}

void MessageTipsView::previousPage()
{
    if (m_pageNum <= 0)
        return;
    showPage(m_pageNum - 1);
    if (m_pageNum == 0) {
        if (m_preBtn)
            m_preBtn->setEnabled(false);
        if (m_nextBtn)
            m_nextBtn->setEnabled(true);
    } else if (m_preBtn) {
        m_preBtn->setEnabled(true);
    }
}

void MessageTipsView::tick()
{
    if (m_isTips.size() < 2)
        return;
    // With two tips the pages alternate 0, 1, 0, 1.
    if (m_pageNum < m_isTips.size() - 1)
        nextPage();
    else
        previousPage();
}

void MessageTipsView::closeView()
{
    // The box neither hides nor deletes itself; that is left to m_selector, which is called only
    // while m_tager is set.
    if (m_tager && m_selector)
        m_selector();
    m_timer->stop();
}

QColor MessageTipsView::colorWithHexString(const QString& text)
{
    // Upper case lets one test catch both "0x" and "0X". For example "#FB9311" loses its "#" and
    // gives 251, 147, 17.
    QString digits = text.trimmed().toUpper();
    if (digits.size() < 6)
        return QColor();
    if (digits.startsWith(QLatin1String("0X")))
        digits = digits.mid(2);
    if (digits.startsWith(QLatin1Char('#')))
        digits = digits.mid(1);
    // Checked again because the prefix counted towards the first test: "#FB931" has six characters
    // but only five digits, and yields an invalid colour.
    if (digits.size() != 6)
        return QColor();
    // A pair that is not hexadecimal reads as 0, as a scanner that stops at once would.
    const auto channel = [&digits](int at) { return static_cast<int>(digits.mid(at, 2).toUInt(nullptr, 16)); };
    return QColor(channel(0), channel(2), channel(4));
}
