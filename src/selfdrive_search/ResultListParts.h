#pragma once

#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class ActivityModel;
class IndicatorView;
class QObject;
class RefreshTableHeaderDelegate;
class RefreshTableHeaderView;
class UITableView;
class QWidget;
class RotatingImageView;
class UIButton;
class UILabel;
class UIViewController;
class WebView;

// What the self-drive and chauffeur result lists have in common: the real-time bar and the
// promotion panel as their interface files build them, the promotion's filling and fades,
// and the rules both lists follow on kept filters and web addresses.
class ResultListParts
{
public:
    static constexpr double kActivityFadeSeconds = 1.0;
    static constexpr qreal kActivityWidth = 260;
    // The panel's height without its text.
    static constexpr qreal kActivityBaseHeight = 56;

    struct ProgressBar {
        QWidget* container = nullptr;
        UIButton* refresh = nullptr;
        RotatingImageView* image = nullptr;
        UILabel* tip = nullptr;
        UIButton* indicate = nullptr;
    };
    struct ActivityPanel {
        UIButton* button = nullptr;
        QWidget* panel = nullptr;
        UILabel* title = nullptr;
        UILabel* content = nullptr;
        UIButton* close = nullptr;
    };

    // The bar: its image, tip and arrow over one button; both buttons run the action.
    static ProgressBar progressBar(
        QWidget* page, const QRectF& frame, QObject* owner, const std::function<void()>& action);
    // The hidden "优惠" button and the panel, faded out at the page's centre from panelY down.
    static ActivityPanel activityPanel(QWidget* page, const QRectF& buttonFrame, qreal panelY, QObject* owner,
        const std::function<void()>& show, const std::function<void()>& close);

    // Fills the panel from an answered promotion: the text's height at 16 pt within 220 x 1000,
    // or, for a web address only, the web view 320 high with the panel moved up; then fades it
    // in and shows the button. The web view is made on first use.
    // host: the screen whose navigation stack the page's bridge opens flows on.
    static void presentActivity(
        const ActivityModel& model, const ActivityPanel& parts, QPointer<WebView>& web, UIViewController* host);
    // The promotion text drawn at 16 pt within 220 x 1000 with clipping; 0 without text.
    static qreal activityTextHeight(const QString& content);
    static void showActivity(QWidget* panel, UIButton* button);
    // Faded out it is hidden as well, so the list beneath is painted again at once.
    static void closeActivity(QWidget* panel, UIButton* button);
    // Shown and not closed since.
    static bool isActivityOpen(const QWidget* panel);

    // The table down to the page's bottom, and an overlay started before the page had its
    // size over all of it.
    static void fitPage(QWidget* page, UITableView* table, IndicatorView* overlay);
    // The load-more footer below the last row, 320 x 65, made on first use.
    static void placeFooter(
        QPointer<RefreshTableHeaderView>& footer, UITableView* table, RefreshTableHeaderDelegate* delegate);

    // "SaveFilters" on, or never set: the lists, the filter screens and the preference switch agree.
    static bool savesFilters();
    // Only "http://" and "https://" addresses are loaded from outside text.
    static bool isWebAddress(const QString& address);
};
