#pragma once

#include <QDataStream>
#include <QMetaType>
#include <QString>

// One place the user can choose: a country, a city, a pick-up or return point, a district
// or an airport. A plain value; search forms keep the places they hold as copies.
class Region
{
    Q_GADGET
    Q_PROPERTY(QString regionId READ regionId WRITE setRegionId)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString fLetter READ fLetter WRITE setFLetter)
    Q_PROPERTY(QString index READ index WRITE setIndex)
    Q_PROPERTY(QString nameEn READ nameEn WRITE setNameEn)
    Q_PROPERTY(int hot READ hot WRITE setHot)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)
public:
    Region() = default;
    // The English name starts as the Chinese one, as stored places carry only id and name.
    Region(const QString& regionId, const QString& name);

    QString regionId() const { return m_regionId; }
    void setRegionId(const QString& regionId) { m_regionId = regionId; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString fLetter() const { return m_fLetter; }
    void setFLetter(const QString& fLetter) { m_fLetter = fLetter; }
    QString index() const { return m_index; }
    void setIndex(const QString& index) { m_index = index; }
    QString nameEn() const { return m_nameEn; }
    void setNameEn(const QString& nameEn) { m_nameEn = nameEn; }
    int hot() const { return m_hot; }
    void setHot(int hot) { m_hot = hot; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    QString description() const;

    bool operator==(const Region& other) const = default;

private:
    QString m_regionId;
    QString m_name;
    QString m_fLetter;
    QString m_index;
    QString m_nameEn;
    qint32 m_hot = 0;
    bool m_selected = false;
};

// Seven unnamed values in declared order, so a Region can live in an archived QVariant.
QDataStream& operator<<(QDataStream& out, const Region& region);
QDataStream& operator>>(QDataStream& in, Region& region);

Q_DECLARE_METATYPE(Region)
