#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body that can be read once and never rewound. Qt's HTTP client sends a request
// again when the connection closes before any reply byte, but only when it can rewind the
// body; with this one it fails the request instead, so a request reaches the server at most
// once (an order or a payment sent twice is booked twice).
class OnceOnlyBody : public QIODevice
{
    Q_OBJECT
public:
    explicit OnceOnlyBody(const QByteArray& data, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override;

signals:
    // Once, when the bytes are first asked for: before that not one of them has left.
    void taken();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray m_data;
    qsizetype m_read = 0;
    bool m_taken = false;
};
