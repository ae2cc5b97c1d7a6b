// movanta-payapp <url>: the stand-in payment app that the application opens with a hand-off.

#include "PayAppWindow.h"

#include "platform/base/AppConfig.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("movanta-payapp"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption answer(QStringLiteral("answer"),
        QStringLiteral("Answer by itself: confirm or cancel (else the setting payapp.answer)."),
        QStringLiteral("ANSWER"));
    parser.addOption(answer);
    parser.addPositionalArgument(QStringLiteral("url"), QStringLiteral("The hand-off address."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    PayAppWindow window(QUrl(parser.positionalArguments().first(), QUrl::StrictMode));
    const QString chosen
        = parser.isSet(answer) ? parser.value(answer) : AppConfig::value(QStringLiteral("payapp.answer"));
    if (chosen == QLatin1String("confirm"))
        window.answerBySelf(PayAppWindow::Answer::Confirm);
    else if (chosen == QLatin1String("cancel"))
        window.answerBySelf(PayAppWindow::Answer::Cancel);
    // Back in the application, the payment app has nothing left to do.
    QObject::connect(
        &window, &PayAppWindow::returned, &app, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    window.show();
    return app.exec();
}
