#pragma once

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

#include <QPointer>
#include <QVariant>

// One message of the feedback conversation as a stretchable bubble behind its text: the
// user's on the right, the service's (and any other author's) on the left.
class BubbleCell : public UITableViewCell
{
    Q_OBJECT
public:
    // The interface file's name and the cell's reuse identifier.
    static constexpr const char* kNibName = "BubbleCell";
    static constexpr double kTextWidth = 200;

    explicit BubbleCell(QWidget* parent = nullptr);

    UILabel* lblMsg() const { return m_lblMsg; }
    UIImageView* imvBg() const { return m_imvBg; }

    // Lays out a message object; anything that is no message draws as an empty bubble.
    void setStyle(const QVariant& message);
    // The row height for a message text as shown (line feeds, not "[LEK]").
    static double obtainCellHeight(const QString& text);

    static QList<QObject*> buildFile(QObject* owner);
    static void registerNib();

private:
    QPointer<UILabel> m_lblMsg;
    QPointer<UIImageView> m_imvBg;
};
