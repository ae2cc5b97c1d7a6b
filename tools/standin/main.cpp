#include "AccountService.h"
#include "StandinEnvironment.h"
#include "StandinServer.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

// Returns 2 for an option value that is refused here, 1 when the log or a port cannot be opened,
// and otherwise what the event loop returns.
int main(int argc, char** argv)
{
    // The banners are drawn with fonts, which needs a GUI application, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while this object is built, so the variable above must be set
    // before it.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("movanta-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in of the Movanta services on 127.0.0.1."));
    parser.addHelpOption();
    // The third argument names the value and thereby makes the option take one; the fourth is what
    // value() returns when the option is not given.
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on, 0 for a free one."),
        QStringLiteral("N"), QStringLiteral("0"));
    // Has no default here because the default depends on --port; isSet() decides further down.
    const QCommandLineOption tlsPort(QStringLiteral("tls-port"),
        QStringLiteral("Port of the TLS side (the account and orders hosts); 0 for a free one. Default: --port + 1, "
                       "or a free one with --port 0."),
        QStringLiteral("N"));
    const QCommandLineOption log(QStringLiteral("log"),
        QStringLiteral("Write the request log to FILE, one JSON per line."), QStringLiteral("FILE"));
    const QCommandLineOption update(QStringLiteral("update"),
        QStringLiteral("Offer an update: none, optional or forced."), QStringLiteral("MODE"), QStringLiteral("none"));
    // The PATH options may be given several times, one path each; they are read with values(),
    // which is empty when the option is missing.
    const QCommandLineOption fail(
        QStringLiteral("fail"), QStringLiteral("Drop the connection of requests to PATH."), QStringLiteral("PATH"));
    const QCommandLineOption refuse(
        QStringLiteral("refuse"), QStringLiteral("Answer requests to PATH with a refusal."), QStringLiteral("PATH"));
    const QCommandLineOption dropAfter(QStringLiteral("dropAfter"),
        QStringLiteral("Handle requests to PATH, then drop the connection without answering."), QStringLiteral("PATH"));
    const QCommandLineOption garbleAfter(QStringLiteral("garbleAfter"),
        QStringLiteral("Handle requests to PATH, then answer an HTML 502 page."), QStringLiteral("PATH"));
    const QCommandLineOption stallAfter(QStringLiteral("stallAfter"),
        QStringLiteral("Handle requests to PATH, then answer after --stallMs."), QStringLiteral("PATH"));
    const QCommandLineOption cutAfter(QStringLiteral("cutAfter"),
        QStringLiteral("Handle requests to PATH, then answer the reply cut off halfway."), QStringLiteral("PATH"));
    const QCommandLineOption padAfter(QStringLiteral("padAfter"),
        QStringLiteral("Handle requests to PATH, then answer the reply with 33 MB of blanks after it."),
        QStringLiteral("PATH"));
    const QCommandLineOption nullDataAfter(QStringLiteral("nullDataAfter"),
        QStringLiteral("Handle requests to PATH, then answer a success whose data is null."), QStringLiteral("PATH"));
    // The value is JSON, so the quotes of a text must reach the program: in a shell, write '"NaN"'
    // with single quotes around it.
    const QCommandLineOption spoiledAmount(QStringLiteral("spoiledAmount"),
        QStringLiteral("Answer every amount of the order list and details with the JSON VALUE (\"NaN\", -546, {})."),
        QStringLiteral("VALUE"));
    const QCommandLineOption spoiledStatus(QStringLiteral("spoiledStatus"),
        QStringLiteral("Answer the order details' status with the JSON VALUE (12345)."), QStringLiteral("VALUE"));
    const QCommandLineOption spoiledDays(QStringLiteral("spoiledDays"),
        QStringLiteral("Answer the daily chauffeur list's days (\"pds\") with the JSON VALUE (100000, -3)."),
        QStringLiteral("VALUE"));
    const QCommandLineOption driverKind(QStringLiteral("driverKind"),
        QStringLiteral("Answer every saved driver's ID kind (\"pt\") as TEXT, such as 9, which no form knows."),
        QStringLiteral("TEXT"));
    const QCommandLineOption refuseBlank(QStringLiteral("refuseBlank"),
        QStringLiteral("Answer requests to PATH with a refusal that has no text."), QStringLiteral("PATH"));
    const QCommandLineOption successAsText(QStringLiteral("successAsText"),
        QStringLiteral("Write the \"success\" of answers to PATH as a text (\"true\", \"false\")."),
        QStringLiteral("PATH"));
    // One wait for all the --stallAfter paths; if it is given more than once, the last value
    // counts.
    const QCommandLineOption stallMs(QStringLiteral("stallMs"),
        QStringLiteral("How long a stalled answer waits (60000)."), QStringLiteral("N"), QStringLiteral("60000"));
    const QCommandLineOption spoilPrice(QStringLiteral("spoilPrice"),
        QStringLiteral("Handle requests to PATH, then spoil the prices of the answer (see --spoilWith)."),
        QStringLiteral("PATH"));
    // Having a default, it lets --spoilPrice be used alone. It applies to all the paths named
    // there.
    const QCommandLineOption spoilWith(QStringLiteral("spoilWith"),
        QStringLiteral(
            "What spoiled prices read: NaN, -546, 1e308, abc, null, a number or a text in double quotes (NaN)."),
        QStringLiteral("VALUE"), QStringLiteral("NaN"));
    const QCommandLineOption spoilKeys(QStringLiteral("spoilKeys"),
        QStringLiteral("Spoil only these price keys of a spoiled answer, such as base_price_rmb (all)."),
        QStringLiteral("KEY,KEY"));
    const QCommandLineOption spoilData(QStringLiteral("spoilData"),
        QStringLiteral("Handle requests to PATH, then answer a success whose data is spoiled (see --spoilDataWith)."),
        QStringLiteral("PATH"));
    const QCommandLineOption spoilDataWith(QStringLiteral("spoilDataWith"),
        QStringLiteral(
            "The spoiled data: a JSON value in its place (\"abc\", [], 7), half for half its keys, or rlo for a "
            "right-to-left override before its texts (half)."),
        QStringLiteral("VALUE"), QStringLiteral("half"));
    const QCommandLineOption unreadablePrices(QStringLiteral("unreadablePrices"),
        QStringLiteral("Write amounts nobody can read into the replies of PATH."), QStringLiteral("PATH"));
    const QCommandLineOption redirectTo(QStringLiteral("redirectTo"),
        QStringLiteral("Answer requests to PATH with a 302 to the same path on --redirectHost."),
        QStringLiteral("PATH"));
    // Goes together with --redirectTo: that one picks the requests, this one the host they are
    // sent to.
    const QCommandLineOption redirectHost(QStringLiteral("redirectHost"),
        QStringLiteral("Where --redirectTo sends requests: a base address such as https://127.0.0.1:9."),
        QStringLiteral("URL"));
    const QCommandLineOption delay(QStringLiteral("delay-ms"), QStringLiteral("Answer every request after N ms."),
        QStringLiteral("N"), QStringLiteral("0"));
    // Without a default, so that a missing date can be told from a bad one.
    const QCommandLineOption today(QStringLiteral("today"),
        QStringLiteral("Serve the date-dependent lists as on DATE (yyyy-MM-dd)."), QStringLiteral("DATE"));
    const QCommandLineOption codeInterval(QStringLiteral("code-interval-ms"),
        QStringLiteral("Let a mobile number have a new SMS code after N ms (60000)."), QStringLiteral("N"),
        QStringLiteral("60000"));
    const QCommandLineOption feedbackReply(QStringLiteral("feedback-reply-ms"),
        QStringLiteral("Answer each piece of feedback after N ms (3000)."), QStringLiteral("N"),
        QStringLiteral("3000"));
    const QCommandLineOption priceRise(QStringLiteral("price-rise"),
        QStringLiteral("Raise every booking channel's price by N yuan since the quote (0)."), QStringLiteral("N"),
        QStringLiteral("0"));
    const QCommandLineOption state(QStringLiteral("state"),
        QStringLiteral("Keep accounts, sessions, drivers, orders, payments and feedback in FILE across restarts "
                       "(delete it to start afresh)."),
        QStringLiteral("FILE"));
    // No value name, so this is a plain switch and only isSet() matters.
    const QCommandLineOption printEnv(
        QStringLiteral("print-env"), QStringLiteral("Print the exports that point the app at --port, then exit."));
    // A random key changes with each start; whoever checks signatures across restarts needs a
    // fixed one.
    const QCommandLineOption merchantKey(QStringLiteral("merchant-key"),
        QStringLiteral("Sign pay orders with this merchant key (random for each run)."), QStringLiteral("KEY"));
    const QCommandLineOption providerKey(QStringLiteral("provider-key"),
        QStringLiteral("Sign the payment app's results with this key (random for each run)."), QStringLiteral("KEY"));
    // A new option must be added to this list as well: the parser rejects one it was not given as
    // unknown, and its value cannot be read.
    parser.addOptions({port, tlsPort, log, update, fail, refuse, dropAfter, garbleAfter, stallAfter, cutAfter,
        nullDataAfter, padAfter, spoiledAmount, spoiledStatus, stallMs, unreadablePrices, spoilPrice, spoilWith,
        spoilKeys, redirectTo, redirectHost, delay, today, codeInterval, feedbackReply, priceRise, merchantKey,
        providerKey, state, printEnv, refuseBlank, successAsText, spoiledDays, driverKind, spoilData, spoilDataWith});
    // Ends the program itself on --help, an unknown option or a missing value, so the code below
    // sees only a command line that parsed.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    // toUInt() already fails on text and on negative numbers. The upper limit keeps the later cast
    // to 16 bits exact: 65536 would turn into 0, which asks for a free port.
    if (!portOk || portNumber > 65535) {
        err << "--port must be a number from 0 to 65535\n";
        return 2;
    }
    // 8080 gives 8081, and 0 stays 0, so that both sides get free ports. 65535 gives 65536, which
    // is no port; the checks before printing and before the TLS start catch it.
    uint tlsPortNumber = portNumber == 0 ? 0 : portNumber + 1;
    // A port given by hand replaces the derived one and gets its own range check.
    if (parser.isSet(tlsPort)) {
        tlsPortNumber = parser.value(tlsPort).toUInt(&portOk);
        if (!portOk || tlsPortNumber > 65535) {
            err << "--tls-port must be a number from 0 to 65535\n";
            return 2;
        }
    }
    if (parser.isSet(printEnv)) {
        // The exports are printed without starting anything, so both ports must be known now; a
        // free port is known only once a server listens.
        if (portNumber == 0 || tlsPortNumber == 0 || tlsPortNumber > 65535) {
            err << "--print-env needs a fixed --port and TLS port\n";
            return 2;
        }
        // The plain address goes first and the TLS address second, as exportLines() takes them.
        for (const QString& line :
            StandinEnvironment::exportLines(QStringLiteral("http://127.0.0.1:%1").arg(portNumber),
                QStringLiteral("https://127.0.0.1:%1").arg(tlsPortNumber)))
            out << line << '\n';
        return 0;
    }
    const auto updateMode = StandinConfig::parseUpdate(parser.value(update));
    // Empty for a word that is no mode; a missing option passes, since its default is "none".
    if (!updateMode) {
        err << "--update must be none, optional or forced\n";
        return 2;
    }

    const QDate todayDate = StandinConfig::parseToday(parser.value(today));
    // Only a date that was given is checked. Without the option the invalid date goes on to the
    // configuration as it is.
    if (parser.isSet(today) && !todayDate.isValid()) {
        err << "--today must be a date yyyy-MM-dd\n";
        return 2;
    }

    // Declared after the output streams and so destroyed before them, which matters because the
    // SMS printer set below refers to one of them.
    StandinServer server;
    server.config().setUpdate(*updateMode);
    server.config().setToday(todayDate);
    server.config().setDelayMs(parser.value(delay).toInt());
    server.config().setCodeIntervalMs(parser.value(codeInterval).toInt());
    server.config().setFeedbackReplyMs(parser.value(feedbackReply).toInt());
    server.config().setPriceRise(parser.value(priceRise).toInt());
    server.config().setMerchantKey(parser.value(merchantKey).toUtf8());
    server.config().setProviderKey(parser.value(providerKey).toUtf8());
    // Runs once for each --fail on the command line and not at all without one; the loops over the
    // other path switches work the same way.
    for (const QString& path : parser.values(fail))
        server.config().addFail(path);
    for (const QString& path : parser.values(refuse))
        server.config().addRefuse(path);
    for (const QString& path : parser.values(dropAfter))
        server.config().addDropAfter(path);
    for (const QString& path : parser.values(garbleAfter))
        server.config().addGarbleAfter(path);
    for (const QString& path : parser.values(stallAfter))
        server.config().addStallAfter(path);
    for (const QString& path : parser.values(cutAfter))
        server.config().addCutAfter(path);
    for (const QString& path : parser.values(padAfter))
        server.config().addPadAfter(path);
    for (const QString& path : parser.values(nullDataAfter))
        server.config().addNullDataAfter(path);
    // Handed over whether given or not; a missing option arrives as an empty text.
    server.config().setSpoiledAmount(parser.value(spoiledAmount));
    server.config().setSpoiledStatus(parser.value(spoiledStatus));
    server.config().setSpoiledDays(parser.value(spoiledDays));
    // Set only when given, so the configuration keeps its own initial value otherwise.
    if (parser.isSet(driverKind))
        server.config().setDriverKind(parser.value(driverKind));
    for (const QString& path : parser.values(refuseBlank))
        server.config().addRefuseBlank(path);
    for (const QString& path : parser.values(successAsText))
        server.config().addSuccessAsText(path);
    server.config().setStallMs(parser.value(stallMs).toInt());
    for (const QString& path : parser.values(spoilPrice))
        server.config().addSpoilPrice(path);
    // The values for spoiling are kept once, not per path: two --spoilPrice paths get the same
    // spoiled prices and the same choice of keys.
    server.config().setSpoilWith(parser.value(spoilWith));
    server.config().setSpoilKeys(parser.value(spoilKeys));
    for (const QString& path : parser.values(spoilData))
        server.config().addSpoilData(path);
    server.config().setSpoilDataWith(parser.value(spoilDataWith));
    for (const QString& path : parser.values(unreadablePrices))
        server.config().addUnreadablePrices(path);
    for (const QString& path : parser.values(redirectTo))
        server.config().addRedirect(path);
    server.config().setRedirectHost(parser.value(redirectHost));
    // Opened before the server listens, so the log can hold the first request. A log that was
    // asked for and cannot be written ends the run.
    if (parser.isSet(log) && !server.log().openFile(parser.value(log))) {
        err << "cannot write the request log " << parser.value(log) << '\n';
        return 1;
    }
    // Read before listening, so that no request is answered from parts that are not yet restored.
    if (parser.isSet(state)) {
        QString problem;
        // Unlike the log, this does not end the run. A file that does not exist yet counts as a
        // success; problem is filled only on failure and says what became of the old file.
        if (!server.state().open(parser.value(state), &problem))
            err << "stand-in: the state file " << parser.value(state) << " was not read (" << problem
                << "): starting afresh\n";
        // The stream buffers its text, and the event loop may run for hours: without the flush the
        // warning would appear only at the end.
        err.flush();
    }
    // Returns 0 on failure. The cast loses nothing, as the range was checked above.
    if (server.start(static_cast<quint16>(portNumber)) == 0) {
        err << "cannot listen on 127.0.0.1:" << portNumber << '\n';
        return 1;
    }
    // The range test must come before the cast: with --port 65535 the derived 65536 would become 0
    // and quietly listen on some free port instead.
    if (tlsPortNumber > 65535 || server.startTls(static_cast<quint16>(tlsPortNumber)) == 0) {
        err << "cannot listen over TLS on 127.0.0.1:" << tlsPortNumber << '\n';
        return 1;
    }
    // The codes a phone would get by SMS; the output is the user's phone here.
    server.accounts().setSmsPrinter([&out](const QString& line) { out << line << Qt::endl; });
    // Printed after both sides have started, so the addresses name the real ports even when free
    // ones were asked for. Qt::endl also flushes, so a script waiting for these lines gets them at
    // once.
    out << "listening on " << server.baseUrl() << Qt::endl;
    out << "listening on " << server.tlsBaseUrl() << Qt::endl;
    // Requests and timers are served from inside this call; the server and the streams are locals
    // of main() and live until it returns.
    return app.exec();
}
