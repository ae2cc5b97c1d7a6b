#pragma once

#include "core/model/RequestFailure.h"

#include <QString>
#include <QStringList>

class UIAlertView;
class UIAlertViewDelegate;

// The one alert that tells what a request that did not succeed means to the user
// (RequestFailure), in each screen's title and buttons. A request the app would not send for
// want of TLS is never offered "重试": asking again cannot send it.
class FailureAlert
{
public:
    static inline const QString kNetworkTitle = QStringLiteral("网络连接错误");
    static inline const QString kNetworkMessage = QStringLiteral("请检查您的网络是否可用");
    static inline const QString kRetry = QStringLiteral("重试");
    static inline const QString kOk = QStringLiteral("好");

    struct Words {
        // Over the failure's own words: a refusal's, the TLS text, the screen's failure words.
        QString title;
        // A failed transfer is told as the network alert ("网络连接错误") rather than in the
        // failure's words.
        bool network = true;
        // A failed transfer offers "重试" (button 1).
        bool retry = false;
        // The first button where others follow it; a lone button is "好".
        QString cancel = kOk;
        // Buttons after the first on a refusal (an offer to sign in).
        QStringList refusalButtons;
    };

    // Shown at once; the delegate and the tag go with it whatever it says, so a screen tells
    // its buttons by index.
    static UIAlertView* show(
        const RequestFailure& failure, const Words& words, UIAlertViewDelegate* delegate = nullptr, int tag = 0);
};
