#include "account/models/SignInRecord.h"

#include "core/model/MVTModel.h"
#include "core/storage/SharedPreference.h"
#include "platform/net/CookieStore.h"
#include "platform/net/NetworkAccess.h"

namespace
{
const QString kCookieKey = QStringLiteral("log_cookie");
const QString kNameKey = QStringLiteral("name");

SharedPreference* store()
{
    return SharedPreference::loginMainSharedPreference();
}
} // namespace

QString SignInRecord::cookieText()
{
    QString text = QStringLiteral("");
    for (const QNetworkCookie& cookie : NetworkAccess::cookieStore()->cookies())
        text += QString::fromUtf8(cookie.name()) + QLatin1Char('=') + QString::fromUtf8(cookie.value())
            + QLatin1Char(';');
    return text;
}

void SignInRecord::saveLoginCookie(const QString& cookie, const QString& name)
{
    store()->putString(cookie, kCookieKey);
    store()->putString(name, kNameKey);
    store()->commit();
}

void SignInRecord::clear()
{
    store()->clear();
    store()->commit();
}

QString SignInRecord::loadCookie()
{
    const QString text = store()->obtainString(kCookieKey);
    // A stored empty text may come back from the file as a null one: it is still stored.
    if (text.isNull() && store()->obtainObject(kCookieKey).canConvert<QString>())
        return QStringLiteral("");
    return text;
}

QString SignInRecord::name()
{
    return store()->obtainString(kNameKey);
}

bool SignInRecord::isPresent()
{
    return !loadCookie().isNull();
}

bool SignInRecord::isNonEmpty()
{
    return !loadCookie().isEmpty();
}

HttpRequest* SignInRecord::addRequest(MVTModel& model, const QString& url, const QString& param, HeaderRule rule)
{
    const QString cookie = loadCookie();
    const bool carries = rule == HeaderRule::WhenStored ? !cookie.isNull() : !cookie.isEmpty();
    if (!carries)
        return model.addUrlStringWithParam(url, param);
    // To a host without TLS the request is not sent at all (HttpRequest): sent without the
    // record, a signed-in booking would land as a guest's.
    return model.addUrlStringPostParamsHeaderNameHeaderValue(url, param, QStringLiteral("cookie"), cookie);
}
