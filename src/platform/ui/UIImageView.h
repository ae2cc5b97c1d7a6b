#pragma once

#include <QPixmap>
#include <QWidget>

// Shows an image, stretched over its bounds or kept at its aspect.
class UIImageView : public QWidget
{
    Q_OBJECT
public:
    enum ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

    explicit UIImageView(QWidget* parent = nullptr);
    // Sized to the image, as the phone's image view is when made with one.
    explicit UIImageView(const QPixmap& image, QWidget* parent = nullptr);

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap& image);
    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_image;
    ContentMode m_mode = ScaleToFill;
};
