#pragma once

#include <QImage>
#include <QPoint>
#include <QTcpSocket>

// What a user's VNC viewer does with a VNC display (Qt's VNC platform or Xvnc): it connects (as
// RFB 3.3, no password), reads the screen and taps it. Every read waits on the event loop, so the programs
// of the test keep running meanwhile.
class VncViewer
{
public:
    // False when nothing serves a display there within the wait.
    bool connectTo(quint16 port, int waitMs);
    QSize screenSize() const { return m_size; }
    // The whole screen as it is now; a null image when it does not come within the wait.
    QImage screen(int waitMs);
    // A press and release of the left button at a point of the screen, in its pixels.
    void tap(const QPoint& pixel);

private:
    QByteArray read(qsizetype size, int waitMs);

    QTcpSocket m_socket;
    QSize m_size;
};
