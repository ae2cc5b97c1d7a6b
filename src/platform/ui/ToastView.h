#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;

// A short message in a dark rounded box, with an optional image above the text.
class ToastView : public QWidget
{
    Q_OBJECT
public:
    ToastView(const QString& text, const QPixmap& image = QPixmap(), QWidget* parent = nullptr);

    QString text() const { return m_text; }
    bool hasImage() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QPixmap m_image;
    QLabel* m_label = nullptr;
};
