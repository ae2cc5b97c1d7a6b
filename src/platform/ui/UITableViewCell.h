#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class UIImageView;
class UILabel;

// One row of a table. Subclasses put their views into contentView(); the built-in text label,
// detail label and image view are made on first use. The table reuses cells by reuseIdentifier.
class UITableViewCell : public QWidget
{
    Q_OBJECT
public:
    enum Style { StyleDefault = 0, StyleValue1, StyleValue2, StyleSubtitle };
    enum AccessoryType { AccessoryNone = 0, AccessoryDisclosureIndicator, AccessoryCheckmark };
    enum SelectionStyle { SelectionStyleNone = 0, SelectionStyleBlue, SelectionStyleGray };
    // Where a cell of a grouped table sits in its section, for its rounded corners; set by the table.
    enum GroupPosition { NotGrouped = 0, GroupSingle, GroupTop, GroupMiddle, GroupBottom };

    explicit UITableViewCell(
        Style style = StyleDefault, const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);

    Style style() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    QWidget* contentView() const { return m_contentView; }
    UILabel* textLabel();
    UILabel* detailTextLabel();
    UIImageView* imageView();

    AccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(AccessoryType type);
    // A view of its own in place of the accessory mark; the cell takes it.
    QWidget* accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget* view);
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    // The text label and image move right by level x width points.
    int indentationLevel() const { return m_indentationLevel; }
    void setIndentationLevel(int level);
    double indentationWidth() const { return m_indentationWidth; }
    void setIndentationWidth(double width);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted, bool animated = false);

    // Called when the table hands the cell out again, before the data source fills it.
    virtual void prepareForReuse();
    // Places the content view, labels, image and accessory; the table calls it after filling.
    virtual void layoutSubviews();

    void setGroupPosition(GroupPosition position);
    void setSeparatorColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showHighlight();
    double accessoryWidth() const;

    Style m_style;
    QString m_reuseIdentifier;
    QWidget* m_contentView = nullptr;
    UILabel* m_textLabel = nullptr;
    UILabel* m_detailTextLabel = nullptr;
    UIImageView* m_imageView = nullptr;
    AccessoryType m_accessoryType = AccessoryNone;
    QPointer<QWidget> m_accessoryView;
    SelectionStyle m_selectionStyle = SelectionStyleBlue;
    QColor m_backgroundColor = Qt::white;
    QColor m_separatorColor = QColor(224, 224, 224);
    GroupPosition m_groupPosition = NotGrouped;
    int m_indentationLevel = 0;
    double m_indentationWidth = 10;
    bool m_selected = false;
    bool m_highlighted = false;
};
