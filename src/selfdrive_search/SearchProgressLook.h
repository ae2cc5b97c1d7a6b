#pragma once

#include <QList>
#include <QString>

class RotatingImageView;
class UIButton;
class UILabel;

// The look of the real-time search's progress bar, which the result list and the result
// map both show: image, spin, buttons and text for each search state.
class SearchProgressLook
{
public:
    enum Slide { Stay, SlideIn, SlideOut };
    // The search states apply() knows.
    static constexpr int kSearching = 1;
    static constexpr int kFinished = 2;
    static constexpr int kFailed = 3;
    static constexpr int kApplied = 5;
    static constexpr double kTurnTo = 6283.0;
    static constexpr double kTurnSeconds = 1200;
    static QString animationKey() { return QStringLiteral("_progressAnimation"); }

    // Applies the look of search state 1 (running), 2 (succeeded), 3 (failed) or 5 (fresh
    // prices applied) and answers where the bar goes; any other state changes nothing.
    static Slide apply(int searchStatue, RotatingImageView* image, UILabel* tip, const QList<UIButton*>& buttons);
    // The spin while the search runs, added again each time the screen comes back.
    static void startSpinning(RotatingImageView* image);
    static void stopSpinning(RotatingImageView* image);
};
