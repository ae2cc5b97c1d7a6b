/*
 * Models one filter: its options, the chosen index, an enabled flag and the defaults of both.
 * Options are kept as name and value maps, the same form the archive uses, so adding, looking up
 * and archiving share two keys. Encoding turns an item into a plain map, and decoding builds a new
 * item from one, passing its options through the same check as those added by hand.
 */
#include "selfdrive_search/models/FilterItem.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/ObjectExt.h"

namespace
{

const QString kName = QStringLiteral("name");
const QString kValue = QStringLiteral("value");

// A stored list, or nothing when the value is of another kind.
QVariantList listOf(const QVariant& value)
{
    // Other kinds become an empty list, so the decoding loops need no check of their own.
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

// An option's text; the archive gives an empty text back as a null one, which would drop
// the option ("不限" is sent as the empty text).
QString archivedText(const QVariantMap& option, const QString& key)
{
    const QString text = DictionaryExt::stringForKey(option, key);
    // A value that is stored as a string but reads as null was an empty text and is given back as
    // one. A missing key stays null, which makes addOptionName refuse the option.
    if (text.isNull() && option.value(key).typeId() == QMetaType::QString)
        return QStringLiteral("");
    return text;
}
} // namespace

FilterItem::FilterItem(QObject* parent)
    : QObject(parent)
{
}

// The starting index and flag are also recorded as the defaults, so later changes leave the
// starting state known.
FilterItem::FilterItem(
    const QString& title, const QString& key, const QVariantList& options, int index, bool enable, QObject* parent)
    : QObject(parent)
    , m_title(title)
    , m_key(key)
    , m_options(options)
    , m_index(index)
    , m_enable(enable)
    , m_defIndex(index)
    , m_defEnable(enable)
{
}

void FilterItem::setIndex(int index)
{
    // An unchanged index emits nothing, so a handler that sets the same index again does not start
    // a loop. The index is not checked against the options.
    if (m_index == index)
        return;
    // Stored before the signal, so that handlers reading the item see the new choice.
    m_index = index;
    emit indexChanged(index);
}

void FilterItem::reset()
{
    resetIndex();
    resetEnable();
}

QString FilterItem::optionText(int position, const QString& field) const
{
    // With three options, positions 0 to 2 are valid; -1 and 3 give a null text instead of
    // reaching outside the list.
    if (position < 0 || position >= optionCount())
        return QString();
    return DictionaryExt::stringForKey(m_options.at(position).toMap(), field);
}

QString FilterItem::obtainOptionName(int position) const
{
    return optionText(position, kName);
}

QString FilterItem::obtainOptionValue(int position) const
{
    return optionText(position, kValue);
}

void FilterItem::addOptionName(const QString& name, const QString& value)
{
    // Null is refused but empty is allowed: the name "不限" with the value "" is added, while the
    // same name with a null value is not.
    if (name.isNull() || value.isNull())
        return;
    m_options.append(QVariantMap{{kName, name}, {kValue, value}});
}

// Writes the defaults beside the current state, so a restored item still knows what to go back to
// after the user's choice was saved.
QVariantMap FilterItem::encodeWithCoder() const
{
    // Absent texts and an empty option list are left out, as the archive has no null.
    QVariantMap coder{{QStringLiteral("index"), m_index}, {QStringLiteral("enable"), m_enable},
        {QStringLiteral("defIndex"), m_defIndex}, {QStringLiteral("defEnable"), m_defEnable}};
    if (!m_title.isNull())
        coder.insert(QStringLiteral("title"), m_title);
    if (!m_key.isNull())
        coder.insert(QStringLiteral("key"), m_key);
    if (!m_options.isEmpty())
        coder.insert(QStringLiteral("options"), m_options);
    return coder;
}

std::shared_ptr<FilterItem> FilterItem::initWithCoder(const QVariantMap& coder)
{
    auto item = std::make_shared<FilterItem>();
    item->m_title = DictionaryExt::stringForKey(coder, QStringLiteral("title"));
    item->m_key = DictionaryExt::stringForKey(coder, QStringLiteral("key"));
    for (const QVariant& option : listOf(coder.value(QStringLiteral("options")))) {
        const QVariantMap pair = option.toMap();
        // A pair lacking its name or value is dropped here and the later ones move up: if the
        // second of three is lost, the third goes from position 2 to 1.
        item->addOptionName(archivedText(pair, kName), archivedText(pair, kValue));
    }
    // Written straight to the member, so no signal is sent, and taken as stored even if options
    // were dropped; a position past the end then gives null texts.
    item->m_index = DictionaryExt::intForKey(coder, QStringLiteral("index"));
    item->m_enable = DictionaryExt::boolForKey(coder, QStringLiteral("enable"));
    item->m_defIndex = DictionaryExt::intForKey(coder, QStringLiteral("defIndex"));
    item->m_defEnable = DictionaryExt::boolForKey(coder, QStringLiteral("defEnable"));
    return item;
}

QVariantList FilterItem::encodeList(const QList<std::shared_ptr<FilterItem>>& items)
{
    // Each entry is dereferenced, so the list must hold no null.
    QVariantList list;
    for (const auto& item : items)
        list.append(item->encodeWithCoder());
    return list;
}

QList<std::shared_ptr<FilterItem>> FilterItem::decodeList(const QVariant& archived)
{
    QList<std::shared_ptr<FilterItem>> items;
    for (const QVariant& entry : listOf(archived)) {
        // Entries that are no maps are skipped, so the result can be shorter than the archived
        // list but holds no null.
        if (entry.typeId() == QMetaType::QVariantMap)
            items.append(initWithCoder(entry.toMap()));
    }
    return items;
}

QString FilterItem::description() const
{
    return ObjectExt::describe(this);
}
