#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

// One search filter: a title, a key, options of "name" and "value" (or none), the chosen
// option, an on/off switch, and the defaults a reset goes back to. The self-drive,
// chauffeur and overseas filters all keep lists of these; in a property list a list is
// an array of dictionaries with the keys "title", "key", "options", "index", "enable",
// "defIndex" and "defEnable" (encodeList and decodeList).
class FilterItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString key READ key WRITE setKey)
    Q_PROPERTY(QVariantList options READ options WRITE setOptions)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(bool enable READ enable WRITE setEnable)
    Q_PROPERTY(int defIndex READ defIndex WRITE setDefIndex)
    Q_PROPERTY(bool defEnable READ defEnable WRITE setDefEnable)
public:
    // init: no title, key or options, index 0, switched off.
    explicit FilterItem(QObject* parent = nullptr);
    // initWithTitle:withKey:withOptions:index:enable: (index and switch are the defaults too)
    FilterItem(const QString& title, const QString& key, const QVariantList& options, int index, bool enable,
        QObject* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // Dictionaries of "name" and "value"; empty when the filter has none.
    QVariantList options() const { return m_options; }
    void setOptions(const QVariantList& options) { m_options = options; }
    int index() const { return m_index; }
    void setIndex(int index);
    bool enable() const { return m_enable; }
    void setEnable(bool enable) { m_enable = enable; }
    int defIndex() const { return m_defIndex; }
    void setDefIndex(int index) { m_defIndex = index; }
    bool defEnable() const { return m_defEnable; }
    void setDefEnable(bool enable) { m_defEnable = enable; }

    int optionCount() const { return static_cast<int>(m_options.size()); }
    // The chosen index names one of the options.
    bool hasChosenOption() const { return m_index >= 0 && m_index < optionCount(); }

    void reset();
    void resetIndex() { setIndex(m_defIndex); }
    void resetEnable() { m_enable = m_defEnable; }
    // Nothing for a position outside the options.
    QString obtainOptionName(int position) const;
    QString obtainOptionValue(int position) const;
    QString obtainOptionName() const { return obtainOptionName(m_index); }
    QString obtainOptionValue() const { return obtainOptionValue(m_index); }
    QString obtainValue() const { return obtainOptionValue(); }
    // Appends {"name", "value"} when both are given.
    void addOptionName(const QString& name, const QString& value);

    QVariantMap encodeWithCoder() const;
    // The item an archived dictionary holds; values of the wrong kind read as absent or 0.
    static std::shared_ptr<FilterItem> initWithCoder(const QVariantMap& coder);
    static QVariantList encodeList(const QList<std::shared_ptr<FilterItem>>& items);
    // Entries that are no dictionaries are skipped.
    static QList<std::shared_ptr<FilterItem>> decodeList(const QVariant& archived);

    QString description() const;

signals:
    void indexChanged(int index);

private:
    QString optionText(int position, const QString& field) const;

    QString m_title;
    QString m_key;
    QVariantList m_options;
    int m_index = 0;
    bool m_enable = false;
    int m_defIndex = 0;
    bool m_defEnable = false;
};
