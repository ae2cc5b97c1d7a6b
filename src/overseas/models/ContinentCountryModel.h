#pragma once

#include "core/model/MVTModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The countries a trip can go on to from the pick-up country, by continent and group, from the
// overseas web service's "/mobile/go_other_region.php". Answers 0 with the reply's "data", 1
// for a refusal or a reply that is no list of continents, -1 for no reply.
class ContinentCountryModel : public MVTModel
{
    Q_OBJECT
public:
    struct Country {
        QString cn;
        QString en;
    };

    static QString path() { return QStringLiteral("/mobile/go_other_region.php"); }

    explicit ContinentCountryModel(MVTModelDelegate* delegate = nullptr, QObject* parent = nullptr);

    // loading: the pick-up country's id, encoded.
    void loading(const QString& countryId);
    int parseReply(const QByteArray& body) override;

    QVariantMap continentCountryDic() const { return m_continentCountryDic; }

    // The continent of the pick-up country in a reply's data, or nothing.
    static QString currentOf(const QVariantMap& data);
    // The continent's groups by the code of their first character, "Hot" first when present;
    // a continent that is no dictionary has none.
    static QStringList groupsOf(const QVariantMap& data, const QString& continent);
    // The group's countries in reply order; entries without a Chinese name are left out.
    static QList<Country> countriesOf(const QVariantMap& data, const QString& continent, const QString& group);

private:
    QVariantMap m_continentCountryDic;
};
