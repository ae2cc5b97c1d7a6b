#pragma once

#include "core/ui/BaseViewController.h"

#include <QPointer>
#include <QString>

#include "platform/ui/UILabel.h"

// The account home: its rows, and under them the notice page of the version check when
// an address was given.
class MyMovantaV2Controller : public BaseViewController
{
    Q_OBJECT
public:
    explicit MyMovantaV2Controller(QObject* parent = nullptr);

    QString webUrl() const { return m_webUrl; }
    // Null means no notice page.
    void setWebUrl(const QString& webUrl);

    QWidget* rowsView() const { return m_rowsView; }
    // The area that shows the notice page; null while no address is set or before the view loads.
    QWidget* webArea() const { return m_webArea; }

protected:
    void viewDidLoad() override;

private:
    void layoutWebArea();

    QString m_webUrl;
    QPointer<QWidget> m_rowsView;
    QPointer<UILabel> m_webArea;
};
