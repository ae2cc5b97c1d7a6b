#pragma once

#include "platform/ui/UIEdgeInsets.h"
#include "platform/ui/UILabel.h"

#include <memory>

// A label whose text keeps a margin on each side.
class InsetsLabel : public UILabel
{
    Q_OBJECT
public:
    explicit InsetsLabel(QWidget* parent = nullptr);
    ~InsetsLabel() override;

    UIEdgeInsets insets() const { return m_insets; }
    void setInsets(const UIEdgeInsets& insets);

    // The plain label's size plus the insets.
    QSizeF sizeThatFits(const QSizeF& bounds) const;
    void sizeToFit();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    UIEdgeInsets m_insets;
    // Draws the text inside the insets with the plain label's own drawing.
    std::unique_ptr<UILabel> m_textLayer;
};
