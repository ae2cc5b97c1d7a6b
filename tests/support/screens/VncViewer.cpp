/*
 * Drives a VNC server as a small RFB 3.3 client over one socket. connectTo runs the handshake and
 * learns the screen size, which screen then uses for its update request, so a successful connectTo
 * has to come first. Server bytes are taken through read, which gives either the full count or
 * nothing; pointer and key events are only written, without waiting for an answer.
 */
#include "VncViewer.h"

#include "TestSupport.h"

#include <QtEndian>

namespace
{
// The pixel format the viewer asks for: 32 bits, little-endian, red in bits 16 to 23.
QByteArray vncViewerPixelFormat()
{
    QByteArray message(20, '\0');
    message[0] = 0; // SetPixelFormat
    uchar* format = reinterpret_cast<uchar*>(message.data()) + 4;
    format[0] = 32; // bits per pixel
    format[1] = 24; // depth
    format[2] = 0; // little-endian
    format[3] = 1; // true colour
    qToBigEndian<quint16>(255, format + 4);
    qToBigEndian<quint16>(255, format + 6);
    qToBigEndian<quint16>(255, format + 8);
    format[10] = 16;
    format[11] = 8;
    format[12] = 0;
    return message;
}
} // namespace

bool VncViewer::connectTo(quint16 port, int waitMs)
{
    const bool up = TestSupport::waitUntil(
        [&] {
            if (m_socket.state() == QAbstractSocket::ConnectedState)
                return true;
            // A refused attempt puts the socket back in this state, so the next poll tries again;
            // an attempt still under way is left alone.
            if (m_socket.state() == QAbstractSocket::UnconnectedState)
                m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
            return false;
        },
        waitMs);
    // Any 3.x server takes a viewer that speaks 3.3, the oldest: its server names the security.
    if (!up || !read(12, waitMs).startsWith("RFB 003."))
        return false;
    m_socket.write("RFB 003.003\n");
    if (qFromBigEndian<quint32>(read(4, waitMs).constData()) != 1) // no authentication
        return false;
    m_socket.write(QByteArray(1, '\1')); // shared
    const QByteArray init = read(24, waitMs);
    if (init.size() != 24)
        return false;
    m_size = QSize(qFromBigEndian<quint16>(init.constData()), qFromBigEndian<quint16>(init.constData() + 2));
    // The name has to be taken off the stream, or its bytes would be read as the header of the
    // first update.
    read(qFromBigEndian<quint32>(init.constData() + 20), waitMs); // the display's name
    m_socket.write(vncViewerPixelFormat());
    // SetEncodings: raw only.
    m_socket.write(QByteArray::fromHex("0200000100000000"));
    return m_size.isValid();
}

QImage VncViewer::screen(int waitMs)
{
    // FramebufferUpdateRequest of the whole screen, not incremental.
    QByteArray request(10, '\0');
    request[0] = 3;
    // Byte 1 is the incremental flag and bytes 2 to 5 are the corner, so the zeros they were
    // filled with are the values wanted.
    qToBigEndian<quint16>(quint16(m_size.width()), request.data() + 6);
    qToBigEndian<quint16>(quint16(m_size.height()), request.data() + 8);
    m_socket.write(request);
    QImage image(m_size, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QByteArray header = read(4, waitMs);
    if (header.size() != 4 || header.at(0) != 0) // FramebufferUpdate
        return QImage();
    const int rectangles = qFromBigEndian<quint16>(header.constData() + 2);
    for (int i = 0; i < rectangles; ++i) {
        const QByteArray rect = read(12, waitMs);
        if (rect.size() != 12 || qFromBigEndian<qint32>(rect.constData() + 8) != 0) // raw
            return QImage();
        const QRect area(qFromBigEndian<quint16>(rect.constData()), qFromBigEndian<quint16>(rect.constData() + 2),
            qFromBigEndian<quint16>(rect.constData() + 4), qFromBigEndian<quint16>(rect.constData() + 6));
        const QByteArray pixels = read(qsizetype(area.width()) * area.height() * 4, waitMs);
        if (pixels.size() != qsizetype(area.width()) * area.height() * 4)
            return QImage();
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                // Rows follow one another without padding: in an area 100 wide, x 3 of row 2 lies
                // at byte (2 * 100 + 3) * 4 = 812.
                const quint32 pixel
                    = qFromLittleEndian<quint32>(pixels.constData() + (qsizetype(y) * area.width() + x) * 4);
                // The format asked for in connectTo has the colour layout of RGB32, so only the
                // top byte needs setting.
                image.setPixel(area.x() + x, area.y() + y, 0xFF000000u | pixel);
            }
        }
    }
    return image;
}

void VncViewer::tap(const QPoint& pixel)
{
    // The pointer comes over the point first, as a hand's does, then presses and lets go.
    for (const char buttons : {'\0', '\1', '\0'})
        pointer(pixel, buttons);
}

void VncViewer::drag(const QPoint& from, const QPoint& to, int steps)
{
    pointer(from, '\0');
    pointer(from, '\1');
    // With 4 steps from 0 to 100 the moves land on 25, 50, 75 and 100. With 0 steps the loop does
    // not run and only the release goes to the end point.
    for (int i = 1; i <= steps; ++i)
        pointer(from + (to - from) * i / steps, '\1');
    pointer(to, '\0');
}

void VncViewer::type(const QString& text)
{
    for (const char32_t character : text.toUcs4()) {
        // 中 (U+4E2D) becomes 0x01004E2D, while A stays 0x41. toUcs4 has already joined surrogate
        // pairs, so such a pair is one key.
        const quint32 keysym = character < 0x100 ? character : 0x01000000u + character;
        for (const char down : {'\1', '\0'}) {
            QByteArray event(8, '\0');
            event[0] = 4; // KeyEvent
            event[1] = down;
            qToBigEndian<quint32>(keysym, event.data() + 4);
            m_socket.write(event);
        }
    }
    m_socket.flush();
}

void VncViewer::pointer(const QPoint& pixel, char buttons)
{
    QByteArray event(6, '\0');
    event[0] = 5; // PointerEvent
    event[1] = buttons;
    qToBigEndian<quint16>(quint16(pixel.x()), event.data() + 2);
    qToBigEndian<quint16>(quint16(pixel.y()), event.data() + 4);
    m_socket.write(event);
    m_socket.flush();
}

QByteArray VncViewer::read(qsizetype size, int waitMs)
{
    TestSupport::waitUntil([&] { return m_socket.bytesAvailable() >= size; }, waitMs);
    // On a timeout the bytes that did arrive stay in the socket and the caller gets an empty
    // array.
    return m_socket.bytesAvailable() >= size ? m_socket.read(size) : QByteArray();
}
