/*
 * Feeds raw reply bodies straight to parseReply of five models, with no server involved, and
 * checks the result together with how much the model then holds. The tables run through readEach,
 * and each model type brings its own way of counting. A body that is broken or whose success is
 * null is refused and leaves nothing in the model, while a readable one with bad parts keeps its
 * good parts. The quote list is stricter than the others and also refuses data that is no object.
 */
#include "chauffeur/models/CityAirport.h"
#include "chauffeur/models/CityDistrict.h"
#include "chauffeur/models/DaijiaFiltersModel.h"
#include "chauffeur/models/MVTVadEdoModel.h"
#include "chauffeur/models/WeddingModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

struct Case {
    // Shown beside a failed check by SCOPED_TRACE; without it the cases could not be told apart,
    // as they all fail on the same lines.
    const char* name;
    QByteArray body;
    // 0 for a reply that was read. A refusal is 1, except for DaijiaFiltersModel, which gives -1.
    int result;
    qsizetype count; // quotations, values, rows or groups read
};

const QByteArray kHtml = "<html><body><h1>502 Bad Gateway</h1></body></html>";

// Each case read by a new model: its result, and what count says it holds.
template <typename Model, typename Count> void readEach(const std::vector<Case>& cases, const Count& count)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, so that nothing read from one body is counted in the next.
        Model model;
        EXPECT_EQ(model.parseReply(c.body), c.result);
        // Counted after a refusal too, which shows that nothing half read is left behind.
        EXPECT_EQ(count(model), c.count);
    }
}

// The quote list's model, reading list pages.
class QuoteList : public MVTVadEdoModel
{
public:
    // The code is set here because readEach makes the model without arguments and calls parseReply
    // at once.
    QuoteList() { setRequestCode(kDaiJiaList); }
    qsizetype quotations() const
    {
        qsizetype count = 0;
        // Added up over the groups, since the number of groups alone would not show entries
        // dropped inside one.
        for (const auto& group : daijiaDriveList())
            count += group->quotationInfoCount();
        return count;
    }
};

// A page of tens of thousands of quotations, three to a car model.
QByteArray hugePage(int cars)
{
    QByteArray entries;
    QByteArray groups;
    for (int i = 0; i < cars; ++i) {
        // replace fills in every %1, so car 2 gets the key 2 and ci 2 in the table, and a group of
        // three quotations with ci 2. 12000 cars thus make 36000 quotations.
        const QByteArray id = QByteArray::number(i);
        entries += (i ? "," : "") + QByteArray(R"("%1":{"ci":%1,"cn":"车%1","bi":1})").replace("%1", id);
        groups += (i ? "," : "")
            + QByteArray(R"([{"ci":%1,"tp":100},{"ci":%1,"tp":"200"},{"ci":%1,"tp":300}])").replace("%1", id);
    }
    return R"({"success":1,"data":{"ci":{)" + entries + R"(},"c":[)" + groups + "]}}";
}

QByteArray manyAirports(int count)
{
    QByteArray list;
    // Ids start at 0 and every entry is expected back, so 0 counts as an id. 20000 entries give
    // 40000 values.
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + QByteArray(R"({"i":%1,"n":"机场"})").replace("%1", QByteArray::number(i));
    return R"({"success":true,"data":[)" + list + "]}";
}

} // namespace

TEST(ChauffeurRepliesBadInputTest, TheQuoteListReadsTheWellFormedPartsOrRefuses)
{
    readEach<QuoteList>(
        {
            {"HTML 502", kHtml, 1, 0},
            {"truncated", R"({"success":1,"data":{"c":[[{"ci":1,"tp":)", 1, 0},
            {"success null", R"({"success":null,"data":{"c":[[{"ci":1}]]}})", 1, 0},
            // A page that is no object is said as a failure, never shown as a search without cars.
            {"data null", R"({"success":1,"data":null})", 1, 0},
            {"data a list", R"({"success":1,"data":[{"c":[[{"ci":1}]]}]})", 1, 0},
            {"groups a dictionary", R"({"success":1,"data":{"c":{"a":[{"ci":1}]}}})", 0, 0},
            {"groups that are no lists", R"({"success":1,"data":{"c":[{"ci":1},7,"x",[{"ci":2}]]}})", 0, 1},
            {"quotations that are no objects", R"({"success":1,"data":{"c":[[1,"a",null,[],{"ci":3}]]}})", 0, 1},
            {"tables that are lists",
                R"({"success":1,"data":{"ci":[{"ci":1,"cn":"x"}],"pi":[1],"si":"s","c":[[{"ci":1}]]}})", 0, 1},
            {"tens of thousands", hugePage(12000), 0, 36000},
        },
        [](const QuoteList& model) { return model.quotations(); });

    // Numbers as texts and texts as numbers: each read as the leniency of its field allows.
    QuoteList model;
    // ASSERT stops the test here if the reply is refused, because first() below needs a list with
    // something in it.
    ASSERT_EQ(model.parseReply(R"({"success":"1","data":{"cp":"2","ci":{"1":{"ci":"1","cn":5,"my":null}},
        "c":[[{"ci":"1","tp":"12x","pi":"a"}]]}})"),
        0);
    const auto quote = model.daijiaDriveList().first()->daijiapriorityQuotationInfo();
    // The page number was sent as the text 2 and the car name as the number 5; pi, a text without
    // digits, reads 0.
    EXPECT_EQ(model.currentPageNo(), 2);
    EXPECT_EQ(quote->carName(), QStringLiteral("5"));
    EXPECT_TRUE(quote->mYear().isNull());
    EXPECT_TRUE(!quote->totalPrice().isReadable()) << "a price is a number, never read out of a text";
    EXPECT_EQ(quote->pliersId(), 0);
}

TEST(ChauffeurRepliesBadInputTest, TheAirportsReadTheWellFormedEntriesOrRefuse)
{
    // dataArray holds two values per airport, so a count of 2 is one airport. Unlike the quote
    // list, null or a dictionary as data is a success with an empty list.
    readEach<CityAirport>(
        {
            {"HTML 502", kHtml, 1, 0},
            {"truncated", R"({"success":true,"data":[{"i":"3")", 1, 0},
            {"success null", R"({"success":null,"data":[{"i":"3","n":"a"}]})", 1, 0},
            {"data null", R"({"success":true,"data":null})", 0, 0},
            {"data a dictionary", R"({"success":true,"data":{"i":"3","n":"a"}})", 0, 0},
            {"entries that are no objects", R"({"success":true,"data":[1,"a",null,[{"i":1,"n":"b"}],{"i":2,"n":"c"}]})",
                0, 2},
            {"values of other kinds", R"({"success":true,"data":[{"i":{"x":1},"n":"a"},{"i":true,"n":3}]})", 0, 2},
            {"twenty thousand", manyAirports(20000), 0, 40000},
        },
        [](const CityAirport& model) { return model.dataArray().size(); });
}

TEST(ChauffeurRepliesBadInputTest, TheDistrictsReadTheWellFormedEntriesOrRefuse)
{
    // Two values per district again. A null id or a null name drops the whole entry, so the last
    // case ends with 0 and not with half a pair.
    readEach<CityDistrict>(
        {
            {"HTML 502", kHtml, 1, 0},
            {"truncated", R"({"success":1,"data":{"B":[{"i":"1")", 1, 0},
            {"success null", R"({"success":null,"data":{"B":[{"i":"1","n":"a"}]}})", 1, 0},
            {"data null", R"({"success":1,"data":null})", 0, 0},
            {"data a list", R"({"success":1,"data":[{"i":"1","n":"a"}]})", 0, 0},
            {"groups of other kinds", R"({"success":1,"data":{"A":null,"B":"x","C":[null,1,{"i":"1","n":"a"}]}})", 0,
                2},
            {"null values", R"({"success":1,"data":{"A":[{"i":null,"n":"a"},{"i":"2","n":null}]}})", 0, 0},
        },
        [](const CityDistrict& model) { return model.dataArray().size(); });
}

TEST(ChauffeurRepliesBadInputTest, TheColoursReadTheWellFormedEntriesOrRefuse)
{
    // Rows, when every row has its swatch.
    const auto rows = [](const WeddingModel& model) -> qsizetype {
        // weddArray has two values per row and colorArray three per swatch. A mismatch gives -1,
        // which no case expects, so the check fails.
        const qsizetype count = model.weddArray().size() / 2;
        return model.colorArray().size() == count * 3 ? count : -1;
    };
    // A reply that was read has at least the model's own first row, hence 1 for data of the wrong
    // kind, while a refused one counts 0. Colour parts that cannot be read do not drop the entry,
    // so red still gives a second row.
    readEach<WeddingModel>(
        {
            {"HTML 502", kHtml, 1, 0},
            {"truncated", R"({"success":true,"data":[{"i":"1")", 1, 0},
            {"success null", R"({"success":null,"data":[]})", 1, 0},
            {"data null", R"({"success":true,"data":null})", 0, 1},
            {"data a dictionary", R"({"success":true,"data":{"i":"1","n":"红色"}})", 0, 1},
            {"entries that are no objects",
                R"({"success":true,"data":[1,"a",{"i":"1","n":"红色","cr":"x","cg":[],"cb":{}}]})", 0, 2},
            {"numbers as texts", R"({"success":"true","data":[{"i":1,"n":"红色","cr":"200","cg":"16","cb":"46"}]})", 0,
                2},
        },
        rows);
    WeddingModel model;
    ASSERT_EQ(model.parseReply(R"({"success":true,"data":[{"i":1,"n":"红色","cr":"200","cg":16.9,"cb":true}]})"), 0);
    EXPECT_EQ(model.weddArray(), (QStringList{"0", "不限颜色", "1", "红色"}));
    // Colour parts convert leniently: the text 200 reads 200, 16.9 loses its fraction and true
    // gives 1.
    EXPECT_EQ(model.colorArray(), (QList<int>{0, 0, 0, 200, 16, 1}));
}

TEST(ChauffeurRepliesBadInputTest, TheFilterSetTakesOnlyAPlainYes)
{
    // The six entries cannot come from the reply, as one of the accepted bodies has no data at
    // all. They are there only after a success, which may also be the text 1.
    readEach<DaijiaFiltersModel>(
        {
            {"HTML 502", kHtml, -1, 0},
            {"truncated", R"({"success":true,"data":{)", -1, 0},
            {"success null", R"({"success":null})", -1, 0},
            {"a list", "[true]", -1, 0},
            {"yes as text", R"({"success":"1"})", 0, 6},
            {"yes with data of another kind", R"({"success":true,"data":[1,2]})", 0, 6},
        },
        [](const DaijiaFiltersModel& model) { return model.data().size(); });
}
