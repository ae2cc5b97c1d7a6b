#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// A navigation-bar item showing a custom view. The item owns the view until the view is
// deleted elsewhere; the bar only borrows it while its screen is on top.
class UIBarButtonItem : public QObject
{
    Q_OBJECT
public:
    explicit UIBarButtonItem(QWidget* customView, QObject* parent = nullptr);
    ~UIBarButtonItem() override;

    QWidget* customView() const { return m_customView; }
    void setCustomView(QWidget* view);

private:
    QPointer<QWidget> m_customView;
};
