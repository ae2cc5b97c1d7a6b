#pragma once

#include <QRectF>

#include <functional>

class QWidget;

// How an embedded chooser tells its form about a size change: the new frame at once (inside
// the step), then once the 0.25 s step has finished, or right away when not animated. A view
// dropped before the end makes no second report.
class ChooserResize
{
public:
    using FrameCallback = std::function<void(const QRectF& frame)>;
    static constexpr double kSeconds = 0.25;

    static void report(QWidget* view, bool animated, const FrameCallback& will, const FrameCallback& did);
};
