// movanta-payapp <url>: the stand-in payment app that the application opens with a hand-off.

#include "PayAppWindow.h"

#include "platform/base/AppConfig.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <vector>

int main(int argc, char** argv)
{
    // Started by the app, it inherits the app's display; where that cannot be shared (a VNC
    // port), run.sh names one of its own. Given as an argument, it leaves the environment as it
    // was for the app's program, which returns to the app's display.
    const QByteArray platform = qgetenv("MOVANTA_PAYAPP_PLATFORM");
    std::vector<char*> arguments(argv, argv + argc);
    QByteArray platformOption("-platform");
    if (!platform.isEmpty()) {
        arguments.insert(arguments.begin() + 1, {platformOption.data(), const_cast<char*>(platform.constData())});
        argc = static_cast<int>(arguments.size());
    }
    arguments.push_back(nullptr);
    QApplication app(argc, arguments.data());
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
