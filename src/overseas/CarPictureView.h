#pragma once

#include "platform/ui/UIImageView.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// The car's picture over the whole window: it drops in from above, and a tap anywhere sends
// it back up and away. From the interface file "CarPictureView".
class CarPictureView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kZoomDuration = 0.25;
    static constexpr qreal kTop = 20;

    explicit CarPictureView(QWidget* parent = nullptr);

    // The first object of the interface file "CarPictureView", above its own place, or null.
    static CarPictureView* carPictureView();

    // Lays the overlay over the main window, drops it in and loads the picture (a web
    // address only), showing the default car until it arrives.
    void setImageUrl(const QString& url);
    // In to y 20, or out to just above the top.
    void zoom(bool in);
    // Out, then gone once the move has ended.
    void onClick();

    UIImageView* imageView() const { return m_imageView; }

protected:
    bool event(QEvent* event) override;

private:
    static QList<QObject*> buildFile(QObject* owner);

    QPointer<UIImageView> m_imageView;
};
