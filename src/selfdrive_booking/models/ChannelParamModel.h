#pragma once

#include "core/model/MVTModel.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <type_traits>

// A request of an outside firm's channel (Top1, Avis) built from pairs the form sets one by
// one: each value kept as the text the channel reads, sent after the common parameters.
class ChannelParamModel : public MVTModel
{
    Q_OBJECT
public:
    using Params = QMap<QString, QString>;

    Q_INVOKABLE explicit ChannelParamModel(QObject* parent = nullptr);

    const Params& params() const { return m_params; }
    // Texts as they are, integers in decimal, a bool "1" or "0".
    void setParam(const QVariant& value, const QString& key);
    // A figure goes as its amount's request text: a float here would send another figure than
    // the one shown.
    template <typename Real>
    requires std::is_floating_point_v<Real>
    void setParam(Real value, const QString& key) = delete;
    void removeParamForKey(const QString& key);
    void removeAllParams();

    static QString paramText(const QVariant& value);
    // The interface host and the path.
    static QString url(const QString& path);
    // The common parameters, then each pair, keys and values percent-encoded.
    static QString param(const Params& pairs);

protected:
    // A GET of the path with the pairs.
    void addParamsRequest(const QString& path);

private:
    Params m_params;
};
