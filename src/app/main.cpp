#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("movanta"));
    QCoreApplication::setApplicationName(QStringLiteral("movanta"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Movanta"));
    window.resize(320, 568);
    window.show();
    return app.exec();
}
