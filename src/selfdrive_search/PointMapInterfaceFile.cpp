/*
 * Builds the store picker's page in code and registers the builder under the picker's nib name.
 * The builder lays out the whole page first, and only then, if its owner is a
 * PointMapViewController, connects the fold button and the table to that screen and hands it the
 * outlets. Every widget hangs under the page, the one object returned. The frames, title and arrow
 * describe the expanded panel, which is where the screen's folding code starts from.
 */
#include "selfdrive_search/PointMapInterfaceFile.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/PointMapViewController.h"

namespace
{
const QColor kPointMapInterfaceFileOrange(255, 128, 0);
const QColor kPointMapInterfaceFileText(51, 51, 51);
} // namespace

void PointMapInterfaceFile::registerNib()
{
    // The picker registers on every construction, so this check keeps later pickers from
    // registering the name again.
    if (!NibRegistry::hasNib(PointMapViewController::kNibName))
        NibRegistry::registerNib(PointMapViewController::kNibName, build);
}

QList<QObject*> PointMapInterfaceFile::build(QObject* owner)
{
    auto* screen = qobject_cast<PointMapViewController*>(owner);
    auto* page = new QWidget;
    page->resize(320, 416);
    ViewExt::setBackgroundColor(page, Qt::white);
    // Expanded until the user folds it away.
    auto* panel = new QWidget(page);
    // The top, 262, is also the expanded place in actionClose for short screens, so change both
    // together. The 36-point header and the 224-point table fill the height of 260.
    ViewExt::setFrame(panel, QRectF(10, 262, 300, 260));
    ViewExt::setLayerBackgroundColor(panel, Qt::white);
    ViewExt::strokeWithWidthWithColorWithRadius(panel, 1, QColor(200, 200, 200), 6);
    auto* header = new QWidget(panel);
    ViewExt::setFrame(header, QRectF(0, 0, 300, 36));
    ViewExt::setLayerBackgroundColor(header, QColor(245, 245, 245));
    auto* count = new UILabel(header);
    ViewExt::setFrame(count, QRectF(10, 0, 150, 36));
    count->setFont(UIFont::boldSystemFontOfSize(14));
    count->setTextColor(kPointMapInterfaceFileText);
    count->setBackgroundColor(Qt::transparent);
    auto* fold = new UIButton(header);
    ViewExt::setFrame(fold, QRectF(170, 3, 100, 30));
    fold->setTitle(QStringLiteral("点击收起"), UIControlStateNormal);
    fold->setTitleColor(kPointMapInterfaceFileOrange, UIControlStateNormal);
    fold->setFont(UIFont::systemFontOfSize(13));
    auto* arrow = new UIImageView(ImageLibrary::imageNamed(QStringLiteral("arrows_orange_down.png")), header);
    ViewExt::setFrame(arrow, QRectF(272, 10, 17, 15));
    auto* table = new UITableView(UITableView::StylePlain, panel);
    ViewExt::setFrame(table, QRectF(0, 36, 300, 224));
    table->setRowHeight(PointMapViewController::kRowHeight);
    // With no owner, or one of another class, the cast gives null and the page goes back unwired.
    if (!screen)
        return {page};
    fold->addTarget(
        screen, [screen](UIControl*) { screen->actionClose(); }, UIControl::TouchUpInside);
    table->setDataSource(screen);
    table->setDelegate(screen);
    screen->setQuoInfosView(panel);
    screen->setTvHeaderCountLbl(count);
    screen->setCloseBtn(fold);
    screen->setCloseImg(arrow);
    screen->setTableView(table);
    return {page};
}
