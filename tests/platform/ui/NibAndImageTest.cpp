/*
 * Checks how a name leads to a view or a picture, where the screen's height decides between a
 * plain file and its "-568h" variant. The tests set the height through a configuration override,
 * then look at the object name of the view that was built or at the name, size and pixels of the
 * picture. The nib registry and the image root are shared by the whole process, so the fixture
 * takes its builders off again and the test that moves the root to another folder puts it back.
 */
#include "SettingsTest.h"

#include "platform/base/AppConfig.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/ViewExt.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
class TallScreenTest : public SettingsTest<>
{
protected:
    ~TallScreenTest() override
    {
        // A builder left behind would still answer to its name in later tests, since the registry
        // outlives the fixture.
        for (const QString& name : registered)
            NibRegistry::unregisterNib(name);
    }
    void useScreenHeight(int height)
    {
        AppConfig::setOverride(QStringLiteral("screen.height"), QString::number(height));
    }
    // A builder whose single view carries the file's name.
    void registerNamed(const QString& name)
    {
        registered.append(name);
        // The name is captured by value because the builder runs long after this call has
        // returned. As the view's object name it later tells which builder was used.
        NibRegistry::registerNib(name, [name](QObject*) {
            auto* view = new QWidget;
            view->setObjectName(name);
            return QList<QObject*>{view};
        });
    }
    QString loadedName(const QString& name)
    {
        QWidget* view = NibRegistry::firstObjectOfType<QWidget>(name);
        const QString result = view ? view->objectName() : QStringLiteral("<none>");
        delete view;
        return result;
    }
    QStringList registered;
};

class PlainScreen : public UIViewController
{
public:
    using UIViewController::UIViewController;
};
} // namespace

TEST_F(TallScreenTest, TallFileOnlyOnTheTallScreenAndOnlyWhenRegistered)
{
    registerNamed(QStringLiteral("OrderView"));
    registerNamed(QStringLiteral("OrderView-568h"));
    registerNamed(QStringLiteral("AboutView"));
    // On the tall screen OrderView gives way to its variant, but AboutView has none and stays
    // plain. A name that already ends in "-568h" is taken as it stands, even at height 480.
    struct Case {
        int height;
        const char* asked;
        const char* built;
    } cases[] = {
        {480, "OrderView", "OrderView"},
        {568, "OrderView", "OrderView-568h"},
        {568, "AboutView", "AboutView"},
        {568, "OrderView-568h", "OrderView-568h"},
        {480, "OrderView-568h", "OrderView-568h"},
        {568, "Missing", "<none>"},
    };
    for (const Case& c : cases) {
        useScreenHeight(c.height);
        EXPECT_EQ(loadedName(QString::fromLatin1(c.asked)), QString::fromLatin1(c.built)) << c.asked << " " << c.height;
    }
    // Never "-568h-568h", even when such a builder exists.
    registerNamed(QStringLiteral("OrderView-568h-568h"));
    // With the doubled name registered, adding the suffix a second time would find a builder, so
    // this would show it.
    EXPECT_EQ(NibRegistry::resolvedNibName(QStringLiteral("OrderView-568h")), QStringLiteral("OrderView-568h"));
}

TEST_F(TallScreenTest, ScreensLoadTheirFileWithTheTallRule)
{
    registerNamed(QStringLiteral("QuoteScreen"));
    registerNamed(QStringLiteral("QuoteScreen-568h"));
    useScreenHeight(568);
    PlainScreen tall(QStringLiteral("QuoteScreen"));
    // The first call of view() loads the view, so it has to come before the height is changed for
    // the next screen.
    EXPECT_EQ(tall.view()->objectName(), QStringLiteral("QuoteScreen-568h"));
    useScreenHeight(480);
    PlainScreen shortScreen(QStringLiteral("QuoteScreen"));
    EXPECT_EQ(shortScreen.view()->objectName(), QStringLiteral("QuoteScreen"));
    PlainScreen unknown(QStringLiteral("NoSuchFile"));
    // A name without a builder still gives the screen an empty view, not null.
    EXPECT_NE(unknown.view(), nullptr);
    EXPECT_TRUE(unknown.view()->objectName().isEmpty());
}

TEST_F(TallScreenTest, ImageNamesFollowTheTallRule)
{
    useScreenHeight(568);
    // The ending and "@2x" are taken off before the tall variant is looked for, so three spellings
    // lead to the same "BGWelcome-568h". Without a variant the name comes back exactly as asked,
    // ending included.
    struct Case {
        const char* asked;
        const char* loaded;
    } cases[] = {
        {"BGWelcome.png", "BGWelcome-568h"},
        {"BGWelcome", "BGWelcome-568h"},
        {"BGWelcome@2x.png", "BGWelcome-568h"},
        {"Common-Top.png", "Common-Top.png"},
        {"NoSuchImage.png", "NoSuchImage.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageLibrary::resolvedImageName(QString::fromLatin1(c.asked)), QString::fromLatin1(c.loaded))
            << c.asked;
    EXPECT_EQ(ImageLibrary::imageNamed(QStringLiteral("BGWelcome.png")).deviceIndependentSize(), QSizeF(320, 568));

    useScreenHeight(480);
    EXPECT_EQ(ImageLibrary::resolvedImageName(QStringLiteral("BGWelcome.png")), QStringLiteral("BGWelcome.png"));
    EXPECT_EQ(ImageLibrary::imageNamed(QStringLiteral("BGWelcome.png")).deviceIndependentSize(), QSizeF(320, 480));
}

TEST_F(TallScreenTest, AnUncachedPictureFollowsTheSameRulesAndIsNotKept)
{
    for (const int height : {568, 480}) {
        SCOPED_TRACE(height);
        useScreenHeight(height);
        // Emptied, so that nothing kept earlier answers.
        ImageLibrary::setImageRoot(ImageLibrary::imageRoot());
        const QPixmap once = ImageLibrary::imageNamedUncached(QStringLiteral("BGWelcome.png"));
        const QPixmap again = ImageLibrary::imageNamedUncached(QStringLiteral("BGWelcome.png"));
        // A cache key stands for one pixmap's data: two different keys mean the file was read
        // twice, while equal keys below mean the kept picture was handed out again.
        EXPECT_NE(once.cacheKey(), again.cacheKey());
        const QPixmap kept = ImageLibrary::imageNamed(QStringLiteral("BGWelcome.png"));
        EXPECT_EQ(kept.cacheKey(), ImageLibrary::imageNamed(QStringLiteral("BGWelcome.png")).cacheKey());
        EXPECT_EQ(once.deviceIndependentSize(), QSizeF(320, height));
        // The keys differ by design, so the pixels are compared instead.
        EXPECT_EQ(once.toImage(), kept.toImage());
    }
    EXPECT_TRUE(ImageLibrary::imageNamedUncached(QStringLiteral("NoSuchImage.png")).isNull());
}

TEST_F(TallScreenTest, ImagesAreSizedInPointsAndMissingOnesAreNull)
{
    const QPixmap box = ImageLibrary::imageNamed(QStringLiteral("checkbox_term_unactived.png"));
    // The size in points is the size in pixels divided by the pixel ratio: 54 pixels at ratio 2
    // make 27.
    EXPECT_EQ(box.deviceIndependentSize(), QSizeF(27, 27));
    EXPECT_TRUE(ImageLibrary::imageNamed(QStringLiteral("nothing-here.png")).isNull());
    const QPixmap dot = ImageLibrary::imageWithColor(Qt::red);
    EXPECT_EQ(dot.size(), QSize(1, 1));
    EXPECT_EQ(dot.toImage().pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(TallScreenTest, OnADisplayOf1xPixelsPicturesAreReadAndKeptAtThatDensity)
{
    // The sizes and ratios expected below hold only where one point is one pixel.
    if (qGuiApp->devicePixelRatio() != 1)
        GTEST_SKIP() << "the display is not of 1x pixels";
    QTemporaryDir folder;
    // ASSERT_TRUE returns from the function it stands in, here the lambda, which must therefore
    // return nothing.
    auto save = [&](const char* name, QSize size, const QColor& color) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(folder.filePath(QString::fromLatin1(name))));
    };
    // The two files differ in colour as well as size, so the pixel check tells which of them was
    // read.
    save("Both.png", QSize(2, 2), Qt::blue);
    save("Both@2x.png", QSize(4, 4), Qt::red);
    save("Even@2x.png", QSize(4, 6), Qt::green);
    save("Odd@2x.png", QSize(3, 5), Qt::green);
    const QString previousRoot = ImageLibrary::imageRoot();
    ImageLibrary::setImageRoot(folder.path());
    // Even and Odd exist only as "@2x" files. 4x6 halves to 2x3 whole pixels and is kept at ratio
    // 1; 3x5 would give 1.5x2.5, so it keeps its pixels and ratio 2.
    const struct {
        const char* name;
        QSize pixels;
        qreal ratio;
        QColor color;
    } cases[] = {
        {"Both.png", QSize(2, 2), 1, Qt::blue}, // the plain file drawn for such a display
        {"Even.png", QSize(2, 3), 1, Qt::green}, // the sharper file, at the display's density
        {"Odd.png", QSize(3, 5), 2, Qt::green}, // whose points would not stay whole: as it is
    };
    // The loop uses EXPECT only, so a mismatch does not skip restoring the image root afterwards.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPixmap image = ImageLibrary::imageNamed(QString::fromLatin1(c.name));
        EXPECT_EQ(image.size(), c.pixels);
        EXPECT_EQ(image.devicePixelRatio(), c.ratio);
        EXPECT_EQ(image.toImage().pixelColor(0, 0), c.color);
    }
    ImageLibrary::setImageRoot(previousRoot);
    // The app's own pictures keep their sizes in points.
    const QPixmap welcome = ImageLibrary::imageNamed(QStringLiteral("BGWelcome.png"));
    EXPECT_EQ(welcome.devicePixelRatio(), 1);
    EXPECT_EQ(welcome.deviceIndependentSize(), QSizeF(320, 568));
}
