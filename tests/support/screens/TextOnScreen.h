#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>

class QWidget;
class UILabel;
class VncViewer;

// A label's text as the user reads it: on the screen a VNC viewer receives (the run command's
// display, drawn at twice the size), or in a picture of its window where the test has no display.
// Whole means the screen shows ink as wide as the label's whole text drawn in the font the label
// takes for its width, and that width fits the label: a text cut by the frame, shortened with
// an ellipsis or drawn too large for its label fails.
class TextOnScreen
{
public:
    // Read through a VNC viewer when this process is on the run command's display
    // (MOVANTA_TEST_VNC_PORT names its port); elsewhere the window's own picture.
    TextOnScreen();
    ~TextOnScreen();
    TextOnScreen(const TextOnScreen&) = delete;
    TextOnScreen& operator=(const TextOnScreen&) = delete;

    // False when the display is there but no viewer could connect to it.
    bool isReady() const { return m_ready; }
    // On a failure the screen is kept as the picture "text_on_screen_<name>".
    void expectWhole(UILabel* label, const QString& name);
    // Each label shown whole within the view whose text holds the part, read as above under the
    // name and its count; how many there were.
    int expectEveryWhole(QWidget* view, const QString& part, const QString& name);
    // The view's area as the screen shows it now, read as above; null when no screen came.
    QImage areaShown(QWidget* view);

private:
    // Where the rectangle of the view's points lies in what is read.
    QRect areaOf(const QWidget* view, const QRectF& rect) const;
    // The screen now, or the picture of the window.
    QImage screenNow(QWidget* window);

    std::unique_ptr<VncViewer> m_viewer;
    bool m_ready = true;
};
