#pragma once

#include <QList>
#include <QObject>

class HomeViewController;
class QWidget;

// The home screen's interface file, "HomeViewController", and its tall-screen form, which
// fills the band that the tagged views leave when they move down.
class HomeInterfaceFile
{
public:
    static constexpr int kSelfDriveTag = 1;
    static constexpr int kWorldRentalTag = 2;
    static constexpr int kJiejiTag = 3;
    static constexpr int kSongjiTag = 4;
    static constexpr int kDaijiaTag = 5;
    static constexpr int kWeddingTag = 6;
    static constexpr int kAccountBarTag = 7;

    static void registerNibs();
    // The home view; the owner's actions are wired to its buttons.
    static QList<QObject*> build(QObject* owner, bool tall);

private:
    static QWidget* tile(QWidget* parent, const QRectF& frame, int tag, bool big, bool highlighted, const QString& icon,
        const QString& title, const QString& subtitle);
};
