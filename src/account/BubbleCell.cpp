/*
 * Draws one feedback message as a text label over a stretched bubble picture. setStyle() measures
 * the text first and derives the bubble and both positions from the result, while
 * obtainCellHeight() measures separately for the row height. The two have to agree on font and
 * width, or rows and bubbles no longer fit.
 */
#include "account/BubbleCell.h"

#include "account/models/MessageList.h"
#include "core/foundation/DictionaryExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIEdgeInsets.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

BubbleCell::BubbleCell(QWidget* parent)
    : UITableViewCell(StyleDefault, QString::fromLatin1(kNibName), parent)
{
}

void BubbleCell::registerNib()
{
    const QString name = QString::fromLatin1(kNibName);
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &BubbleCell::buildFile);
}

QList<QObject*> BubbleCell::buildFile(QObject* owner)
{
    Q_UNUSED(owner);
    auto* cell = new BubbleCell;
    cell->setSelectionStyle(SelectionStyleNone);
    cell->setBackgroundColor(Qt::transparent);
    // Made before the label, so that the text is stacked above the bubble.
    cell->m_imvBg = new UIImageView(cell->contentView());
    cell->m_lblMsg = new UILabel(cell->contentView());
    cell->m_lblMsg->setFont(UIFont::systemFontOfSize(15));
    cell->m_lblMsg->setNumberOfLines(0);
    cell->m_lblMsg->setLineBreakMode(UILineBreakModeWordWrap);
    cell->m_lblMsg->setTextColor(QColor(51, 51, 51));
    return {cell};
}

void BubbleCell::setStyle(const QVariant& message)
{
    if (!m_lblMsg || !m_imvBg)
        return;
    const QVariantMap object = message.toMap();
    const int author = DictionaryExt::intForKey(object, MessageList::kAuthorKey);
    // Back to full width first: cells are reused, and the last sizeToFit() left the label as
    // narrow as its previous text.
    ViewExt::setFrame(m_lblMsg, QRectF(0, 0, kTextWidth, 240));
    m_lblMsg->setText(DictionaryExt::unescapeStringForKey(object, MessageList::kTextKey));
    m_lblMsg->sizeToFit();
    const qreal w = ViewExt::width(m_lblMsg);
    const qreal h = ViewExt::height(m_lblMsg);
    const QSizeF bubble(w + 25, h + 15);
    if (author == MessageList::kAuthorUser) {
        const QPixmap image = ImageLibrary::imageNamed(QStringLiteral("bubble_1.png"));
        m_imvBg->setImage(image, UIEdgeInsets::stretchableCaps(image.deviceIndependentSize(), 15, 16));
        // For a text 100 wide the bubble runs from 185 to 310 and the text from 195 to 295; those
        // right edges hold for any width.
        ViewExt::setFrame(m_imvBg, QRectF(QPointF(285 - w, 5), bubble));
        ViewExt::setFrame(m_lblMsg, QRectF(295 - w, 10, w, h));
    } else {
        // The service, and any author this build does not know, speak from the left.
        const QPixmap image = ImageLibrary::imageNamed(QStringLiteral("bubble_2.png"));
        m_imvBg->setImage(image, UIEdgeInsets::stretchableCaps(image.deviceIndependentSize(), 21, 16));
        // Mirrored: the bubble starts at 10 and the text at 25, which puts the wider margin of 15
        // on the left.
        ViewExt::setFrame(m_imvBg, QRectF(QPointF(10, 5), bubble));
        ViewExt::setFrame(m_lblMsg, QRectF(25, 10, w, h));
    }
}

double BubbleCell::obtainCellHeight(const QString& text)
{
    // A null text gets the bare margin of 40; a text 20 high gives 60.
    if (text.isNull())
        return 40;
    return LabelExt::sizeWithFont(text, UIFont::systemFontOfSize(15), QSizeF(kTextWidth, 4000), UILineBreakModeClip)
               .height()
        + 40;
}
