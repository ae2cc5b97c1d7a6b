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
    // The pointer moved to a point with no button down (off what a test reads: Xvnc draws it
    // into the screen of a viewer that does not draw it itself).
    void moveTo(const QPoint& pixel) { pointer(pixel, '\0'); }
    // The left button pressed at one point, moved in steps to another and let go there.
    void drag(const QPoint& from, const QPoint& to, int steps);
    // A press and release of the key of each character, as a viewer sends what the user types:
    // the character's keysym (Latin-1 as it is, any other Unicode character as 0x01000000 + its
    // code point).
    void type(const QString& text);

private:
    QByteArray read(qsizetype size, int waitMs);
    void pointer(const QPoint& pixel, char buttons);

    QTcpSocket m_socket;
    QSize m_size;
};
