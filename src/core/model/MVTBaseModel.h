#pragma once

#include <QDataStream>
#include <QObject>

#include <memory>

// Root of the server models: the owner's request code and the outcome kept on the model.
// Subclasses that are copied declare a Q_INVOKABLE constructor taking a parent, so a copy
// is of the receiver's own class.
class MVTBaseModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int requestCode READ requestCode WRITE setRequestCode)
    Q_PROPERTY(int resultCode READ resultCode WRITE setResultCode)
public:
    Q_INVOKABLE explicit MVTBaseModel(QObject* parent = nullptr);

    int requestCode() const { return m_requestCode; }
    void setRequestCode(int code) { m_requestCode = code; }
    int resultCode() const { return m_resultCode; }
    void setResultCode(int code) { m_resultCode = code; }

    virtual void load() { }
    virtual void cancel() { }
    virtual void save() { }

    // A new object of the receiver's class with the two codes copied.
    virtual std::unique_ptr<MVTBaseModel> copyWithZone() const;
    // The two codes without keys, request code first.
    virtual void encodeWithCoder(QDataStream& coder) const;
    virtual void initWithCoder(QDataStream& coder);

private:
    int m_requestCode = 0;
    int m_resultCode = 0;
};
