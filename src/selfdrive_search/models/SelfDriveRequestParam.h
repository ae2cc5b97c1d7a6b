#pragma once

#include "places/models/Region.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The conditions of one domestic self-drive search with its page and server session, and
// the three queries made of them: the real-time search, the first page of the list and a
// further page. One instance is shared by the list, its map, the quotes of a car, the
// quote detail and its booking form (hold it by std::shared_ptr); it is never copied.
class SelfDriveRequestParam
{
public:
    // init
    SelfDriveRequestParam() = default;

    Region rentCity() const { return m_rentCity; }
    void setRentCity(const Region& city) { m_rentCity = city; }
    Region returnCity() const { return m_returnCity; }
    void setReturnCity(const Region& city) { m_returnCity = city; }
    // "yyyy-MM-dd"
    QString rentDate() const { return m_rentDate; }
    void setRentDate(const QString& date) { m_rentDate = date; }
    QString returnDate() const { return m_returnDate; }
    void setReturnDate(const QString& date) { m_returnDate = date; }
    // "HH:mm"
    QString rentTime() const { return m_rentTime; }
    void setRentTime(const QString& time) { m_rentTime = time; }
    QString returnTime() const { return m_returnTime; }
    void setReturnTime(const QString& time) { m_returnTime = time; }

    // Company name to membership level text.
    QMap<QString, QString> companies() const { return m_companies; }
    void setCompanies(const QMap<QString, QString>& companies) { m_companies = companies; }
    QStringList bankCards() const { return m_bankCards; }
    void setBankCards(const QStringList& ids) { m_bankCards = ids; }
    QStringList airCards() const { return m_airCards; }
    void setAirCards(const QStringList& ids) { m_airCards = ids; }
    QStringList otherCards() const { return m_otherCards; }
    void setOtherCards(const QStringList& ids) { m_otherCards = ids; }
    qint32 _id() const { return m_id; }
    void set_id(qint32 id) { m_id = id; }
    QStringList grears() const { return m_grears; }
    void setGrears(const QStringList& grears) { m_grears = grears; }
    QStringList seats() const { return m_seats; }
    void setSeats(const QStringList& seats) { m_seats = seats; }
    QString priceRang() const { return m_priceRang; }
    void setPriceRang(const QString& range) { m_priceRang = range; }
    QStringList areas() const { return m_areas; }
    void setAreas(const QStringList& areas) { m_areas = areas; }
    qint32 page() const { return m_page; }
    void setPage(qint32 page) { m_page = page; }
    // The "PHPSESSID" of the current list.
    QString session() const { return m_session; }
    void setSession(const QString& session) { m_session = session; }

    // The ready texts the list sets from the filter catalogue; one that is present and not
    // "" wins over its collection where the queries say so.
    QString companiesParam() const { return m_companiesParam; }
    void setCompaniesParam(const QString& text) { m_companiesParam = text; }
    QString grearsParam() const { return m_grearsParam; }
    void setGrearsParam(const QString& text) { m_grearsParam = text; }
    QString compartmentParam() const { return m_compartmentParam; }
    void setCompartmentParam(const QString& text) { m_compartmentParam = text; }
    QString seatsParam() const { return m_seatsParam; }
    void setSeatsParam(const QString& text) { m_seatsParam = text; }
    QString gradeParam() const { return m_gradeParam; }
    void setGradeParam(const QString& text) { m_gradeParam = text; }
    QString cardIdsParam() const { return m_cardIdsParam; }
    void setCardIdsParam(const QString& text) { m_cardIdsParam = text; }

    void addCompanyWithName(const QString& name, const QString& levelString);
    void addCompanyWithName(const QString& name, int level);
    void clearCompanies() { m_companies.clear(); }
    void addBankCardWithId(int cardId);
    void addAirCardWithId(int cardId);
    void addOtherCardWithId(int cardId);
    void addGrear(int grear);
    void addSeat(int seat);
    void addArea(const QString& area);
    void clearBankCards() { m_bankCards.clear(); }
    void clearAirCards() { m_airCards.clear(); }
    void clearOtherCards() { m_otherCards.clear(); }
    void clearGrears() { m_grears.clear(); }
    void clearSeats() { m_seats.clear(); }
    void clearAreas() { m_areas.clear(); }
    // The seven collections only: ready texts, page and session stay.
    void clearAll();

    // Each a text, or a null text for nothing.
    QString obtainCompaniesParam() const;
    QString obtainBankCardsParam() const;
    QString obtainAirCardsParam() const;
    QString obtainOtherCardsParam() const;
    QString obtainAreasParam() const;
    QString obtainGrearsParam() const;
    QString obtainSeatsParam() const;
    QString obtainAllCardIdsParam() const;

    void firstPage() { m_page = 1; }
    void nextPage() { ++m_page; }

    QVariantMap realTimeSearchingParamDict() const;
    QString realTimeSearcingParamStr() const;
    QVariantMap selfDriveListParamDict(bool withSession) const;
    QString selfDriveListParamStr(bool withSession) const;
    QVariantMap selfDriveListPageParamDict() const;
    QString selfDriveListPageParamStr() const;

    // Adds the pair only when the value is present and not "", and the key and the
    // dictionary are given.
    static void setValue(const QString& value, const QString& key, QVariantMap* dictionary);
    // Adds the value's decimal text unless it is 0.
    static void setIntValue(qint32 value, const QString& key, QVariantMap* dictionary);

private:
    enum class Form { RealTime, FirstPage, FurtherPage };
    QVariantMap paramDict(Form form, bool withSession) const;
    // Day and time of day joined by a blank (with seconds in the list forms); nothing when
    // either is missing, so the server never sees half a time.
    static QString timeText(const QString& day, const QString& time, bool withSeconds);

    Region m_rentCity;
    Region m_returnCity;
    QString m_rentDate;
    QString m_returnDate;
    QString m_rentTime;
    QString m_returnTime;
    QMap<QString, QString> m_companies;
    QStringList m_bankCards;
    QStringList m_airCards;
    QStringList m_otherCards;
    qint32 m_id = 0;
    QStringList m_grears;
    QStringList m_seats;
    QString m_priceRang;
    QStringList m_areas;
    qint32 m_page = 1;
    QString m_session;
    QString m_companiesParam;
    QString m_grearsParam;
    QString m_compartmentParam;
    QString m_seatsParam;
    QString m_gradeParam;
    QString m_cardIdsParam;
};
