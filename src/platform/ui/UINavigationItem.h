#pragma once

#include "platform/ui/UIBarButtonItem.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// What the navigation bar shows for one screen: a title or a title view, and the left and
// right items. The item owns its title view and bar items.
class UINavigationItem : public QObject
{
    Q_OBJECT
public:
    explicit UINavigationItem(QObject* parent = nullptr);
    ~UINavigationItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QWidget* titleView() const { return m_titleView; }
    void setTitleView(QWidget* view);
    UIBarButtonItem* leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(UIBarButtonItem* item);
    UIBarButtonItem* rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(UIBarButtonItem* item);
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides) { m_hidesBackButton = hides; }

signals:
    void changed();

private:
    QString m_title;
    QPointer<QWidget> m_titleView;
    QPointer<UIBarButtonItem> m_left;
    QPointer<UIBarButtonItem> m_right;
    bool m_hidesBackButton = false;
};
