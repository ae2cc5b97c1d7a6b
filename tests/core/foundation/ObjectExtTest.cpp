/*
 * Checks that the properties of gadgets and QObjects are listed and described through Qt's
 * meta-object data, and that the settings object describes itself in the same form. Small local
 * classes supply properties of different types for the first tests. The settings tests share one
 * instance for the whole process, so the one that writes to it has to restore what it changed.
 */
#include "core/foundation/ObjectExt.h"

#include "core/foundation/MVTSetting.h"

#include <QDateTime>
#include <QMetaProperty>

#include <gtest/gtest.h>

namespace
{

// Exists only to give Record a base with a property of its own, which must not appear in Record's
// list.
class BaseRecord
{
    Q_GADGET
    Q_PROPERTY(QString baseName MEMBER baseName)
public:
    QString baseName = QStringLiteral("base");
};

// The declaration order of the properties is part of the expected results, so moving or adding one
// changes both the list and the description.
class Record : public BaseRecord
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(double ratio MEMBER ratio)
    Q_PROPERTY(QString missing MEMBER missing)
public:
    QString name = QStringLiteral("东方");
    int count = 3;
    double ratio = 0.1;
    // Left null to show that a property without a value is still listed, as "missing=" with
    // nothing after it.
    QString missing;
};

// The QObject counterpart of the gadgets, with a list, a bool and a date. As Q_OBJECT stands in a
// source file, the moc output has to be included at the end of it.
class Shop : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariantList tags MEMBER tags)
    Q_PROPERTY(bool open MEMBER open)
    Q_PROPERTY(QDateTime since MEMBER since)
public:
    QString title = QStringLiteral("Pudong");
    QVariantList tags{QStringLiteral("a"), 2};
    bool open = true;
    // Fixed in UTC so that the described text does not depend on the time zone of the machine.
    QDateTime since = QDateTime(QDate(2013, 5, 9), QTime(2, 30), Qt::UTC);
};

} // namespace

TEST(ObjectExtTest, AllPropertiesAreTheClassOwnInDeclarationOrder)
{
    EXPECT_EQ(ObjectExt::allProperties(Record()), QStringList({"name", "count", "ratio", "missing"}));
    EXPECT_EQ(ObjectExt::allProperties(BaseRecord()), QStringList({"baseName"}));
    Shop shop;
    // QObject's own "objectName" belongs to the base and is left out.
    EXPECT_EQ(ObjectExt::allProperties(&shop), QStringList({"title", "tags", "open", "since"}));
    // The reference form and the pointer form must agree.
    EXPECT_EQ(ObjectExt::allProperties(shop), ObjectExt::allProperties(&shop));
    // The cast gives the null a pointer type, so the QObject pointer form is the one tested; it
    // gives an empty list.
    EXPECT_TRUE(ObjectExt::allProperties(static_cast<const QObject*>(nullptr)).isEmpty());
}

TEST(ObjectExtTest, DescribeListsNameEqualsValuePairs)
{
    EXPECT_EQ(ObjectExt::describe(Record()), QString::fromUtf8("Record: {\nname=东方,count=3,ratio=0.1,missing=\n}"));
    Shop shop;
    // Nested lists keep their line breaks and four-blank indent inside the single line of pairs, a
    // bool shows as 1, and the date carries its offset.
    EXPECT_EQ(ObjectExt::describe(&shop),
        "Shop: {\ntitle=Pudong,tags=(\n    a,\n    2\n),open=1,since=2013-05-09 02:30:00 +0000\n}");
}

TEST(ObjectExtTest, DescribeValueForms)
{
    EXPECT_EQ(ObjectExt::describeValue(QVariant()), "(null)");
    // A null held in a variant reads the same as a variant that holds nothing.
    EXPECT_EQ(ObjectExt::describeValue(QVariant::fromValue(nullptr)), "(null)");
    EXPECT_EQ(ObjectExt::describeValue(QVariantMap{{"k", 1}}), "{\n    k = 1;\n}");
    EXPECT_EQ(ObjectExt::describeValue(QVariantList()), "(\n)");
    Shop shop;
    // The pointer is stored as a plain QObject*, yet the text names Shop, so the class name comes
    // from the object at run time. Only the start is compared because the address differs on each
    // run.
    EXPECT_TRUE(ObjectExt::describeValue(QVariant::fromValue(static_cast<QObject*>(&shop))).startsWith("<Shop: 0x"));
}

TEST(MVTSettingTest, OneInstanceWhoseTextsStartEmpty)
{
    // The instance is shared with the next test, so these starting values hold in any test order
    // only because that test puts its changes back.
    MVTSetting& setting = MVTSetting::instance();
    EXPECT_EQ(&setting, &MVTSetting::instance());
    for (const QString& text : {setting.currCityId(), setting.currCityName(), setting.currOnlineType(),
             setting.currUserPosition(), setting.currDeviceToken(), setting.currHashCode(), setting.rentCityName(),
             setting.returnCityName(), setting.rentTime(), setting.returnTime()}) {
        // Comparing with "" would also accept a null string, so not being null is checked
        // separately.
        EXPECT_FALSE(text.isNull());
        EXPECT_EQ(text, "");
    }
    EXPECT_EQ(setting.rentCityId(), 0u);
    EXPECT_EQ(setting.returnCityId(), 0u);
    EXPECT_EQ(setting.rentTimestamp(), 0u);
    EXPECT_EQ(setting.returnTimestamp(), 0u);
}

TEST(MVTSettingTest, FieldsKeepWhatIsSetAndDescribeThemselves)
{
    MVTSetting& setting = MVTSetting::instance();
    QString city = QStringLiteral("321");
    setting.setCurrCityId(city);
    city.append(QLatin1Char('9')); // a copy was kept
    setting.setCurrCityName(QString::fromUtf8("上海"));
    setting.setCurrOnlineType("WiFi");
    setting.setCurrUserPosition("pos");
    setting.setCurrDeviceToken("ab12");
    setting.setCurrHashCode("hash");
    setting.setRentCityId(7);
    setting.setReturnCityId(8);
    setting.setRentTimestamp(9);
    setting.setReturnTimestamp(10);
    // The values are read through instance() again, not through the reference used for writing, to
    // show that the state lives in the shared object.
    EXPECT_EQ(MVTSetting::instance().currCityId(), "321");
    EXPECT_EQ(MVTSetting::instance().currCityName(), QString::fromUtf8("上海"));
    EXPECT_EQ(MVTSetting::instance().currOnlineType(), "WiFi");
    EXPECT_EQ(MVTSetting::instance().currUserPosition(), "pos");
    EXPECT_EQ(MVTSetting::instance().currDeviceToken(), "ab12");
    EXPECT_EQ(MVTSetting::instance().currHashCode(), "hash");
    EXPECT_EQ(MVTSetting::instance().rentCityId(), 7u);
    EXPECT_EQ(MVTSetting::instance().returnCityId(), 8u);
    EXPECT_EQ(MVTSetting::instance().rentTimestamp(), 9u);
    EXPECT_EQ(MVTSetting::instance().returnTimestamp(), 10u);
    // The pairs follow the order in which the properties are declared, not the order of the setter
    // calls above. The four texts never set here show as empty.
    EXPECT_EQ(setting.description(),
        QString::fromUtf8("MVTSetting: {\ncurrCityId=321,currCityName=上海,currOnlineType=WiFi,"
                          "currUserPosition=pos,currDeviceToken=ab12,currHashCode=hash,rentCityId=7,"
                          "returnCityId=8,rentCityName=,returnCityName=,rentTime=,returnTime=,"
                          "rentTimestamp=9,returnTimestamp=10\n}"));
    // Puts the shared instance back through its properties. The text written is empty but not
    // null, as the test of the starting values requires; the loop after it resets the numbers to
    // 0.
    for (const char* text :
        {"currCityId", "currCityName", "currOnlineType", "currUserPosition", "currDeviceToken", "currHashCode"})
        EXPECT_TRUE(MVTSetting::staticMetaObject.property(MVTSetting::staticMetaObject.indexOfProperty(text))
                        .writeOnGadget(&setting, QStringLiteral("")));
    for (const char* text : {"rentCityId", "returnCityId", "rentTimestamp", "returnTimestamp"})
        EXPECT_TRUE(MVTSetting::staticMetaObject.property(MVTSetting::staticMetaObject.indexOfProperty(text))
                        .writeOnGadget(&setting, 0u));
    EXPECT_EQ(setting.currCityId(), "");
}

#include "ObjectExtTest.moc"
