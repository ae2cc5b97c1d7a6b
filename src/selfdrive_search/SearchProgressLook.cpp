/*
 * Turns a search state into the look of the progress bar. One switch picks the picture, text,
 * button state and slide together, and only then are the widgets written, each skipped when null.
 * The bar itself is not moved here: the caller gets the slide back and has to carry it out.
 */
#include "selfdrive_search/SearchProgressLook.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

SearchProgressLook::Slide SearchProgressLook::apply(
    int searchStatue, RotatingImageView* image, UILabel* tip, const QList<UIButton*>& buttons)
{
    QString imageName;
    QString text;
    bool enabled = true;
    Slide slide = Stay;
    switch (searchStatue) {
    case 1:
        imageName = QStringLiteral("List_RefreshBtnBgRotating.png");
        text = QStringLiteral("正在进行实时搜索");
        enabled = false;
        slide = SlideIn;
        break;
    case 2:
        imageName = QStringLiteral("List_RefreshBtnBg.png");
        text = QStringLiteral("实时数据已更新，点击查看实时数据");
        break;
    case 3:
        imageName = QStringLiteral("List_RefreshBtnBg.png");
        text = QStringLiteral("实时更新失败，点击重试");
        break;
    case 5:
        imageName = QStringLiteral("List_RefreshBtnBgRotated.png");
        text = QStringLiteral("已为您更新为最新价格");
        enabled = false;
        slide = SlideOut;
        break;
    // Leaves before any widget is touched, so a spin already running goes on.
    default:
        return Stay;
    }
    if (image) {
        image->setImage(ImageLibrary::imageNamed(imageName));
        if (searchStatue == 1)
            startSpinning(image);
        else
            stopSpinning(image);
    }
    for (UIButton* button : buttons) {
        if (button)
            button->setEnabled(enabled);
    }
    if (tip)
        tip->setText(text);
    return slide;
}

void SearchProgressLook::startSpinning(RotatingImageView* image)
{
    // The turn is finite: it goes from 0 to 6283 in 1200 seconds, about 5.24 a second.
    if (image)
        image->addRotationAnimationForKey(animationKey(), 0, kTurnTo, kTurnSeconds);
}

void SearchProgressLook::stopSpinning(RotatingImageView* image)
{
    if (!image)
        return;
    image->removeAnimationForKey(animationKey());
    // Sets the angle to 0 so that the still picture stands upright.
    image->setRotation(0);
}
