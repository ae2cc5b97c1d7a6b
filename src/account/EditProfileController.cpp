/*
 * Runs a two-row table, one row for the sex choice and one for the home region, and saves both
 * with a single request. The sex buttons and labels are made once in viewDidLoad and move in and
 * out of whichever cell shows row 0, so the choice lives in m_isGender and the buttons, not in a
 * cell. A tap on row 1 pushes the region picker, whose answers arrive in didSelectedRegion and
 * show when viewDidAppear reloads the table. ok() sends the held values; success pops the screen,
 * failure shows an alert and leaves it open.
 */
#include "account/EditProfileController.h"

#include "account/AccountLook.h"
#include "account/models/AccountModel.h"
#include "core/model/MVTResult.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "places/CityInLandViewController.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/ViewExt.h"

namespace
{
// Makes one round of the choice with its three state images. The origin is meant for the cell's
// content view, not the page: with 10 above and 27 of height the button ends at 37, inside the 50
// of a row.
UIButton* sexButton(QWidget* parent, const QPointF& origin)
{
    auto* button = new UIButton(parent);
    ViewExt::setFrame(button, QRectF(origin, QSizeF(27, 27)));
    // Shown once the sex row takes it.
    button->hide();
    button->setBackgroundImage(
        ImageLibrary::imageNamed(QStringLiteral("checkbox_term_unactived.png")), UIControlStateNormal);
    button->setBackgroundImage(
        ImageLibrary::imageNamed(QStringLiteral("checkbox_term_clicked.png")), UIControlStateHighlighted);
    button->setBackgroundImage(
        ImageLibrary::imageNamed(QStringLiteral("checkbox_term_actived.png")), UIControlStateSelected);
    return button;
}

UILabel* sexLabel(QWidget* parent, const QPointF& origin, const QString& text)
{
    auto* label = new UILabel(parent);
    ViewExt::setFrame(label, QRectF(origin, QSizeF(30, 20)));
    // Hidden like the buttons until row 0 takes it, or it would lie on the page itself.
    label->hide();
    label->setText(text);
    label->setFont(UIFont::boldSystemFontOfSize(15));
    label->setTextColor(Qt::darkGray);
    ViewExt::setBackgroundColor(label, Qt::transparent);
    return label;
}
} // namespace

EditProfileController::EditProfileController(QObject* parent)
    : UIViewController(parent)
{
    const QString name = QString::fromLatin1(kNibName);
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &EditProfileController::buildFile);
}

QList<QObject*> EditProfileController::buildFile(QObject* owner)
{
    QWidget* page = AccountLook::page();
    auto* table = new UITableView(UITableView::StyleGrouped, page);
    // Only a starting size: viewDidLoad stretches the table to the view's bounds.
    ViewExt::setFrame(table, QRectF(0, 0, 320, 416));
    if (auto* screen = qobject_cast<EditProfileController*>(owner))
        screen->setTableView(table);
    return {page};
}

void EditProfileController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("个人资料"));
    ViewControllerExt::navBackButton(this);
    ViewControllerExt::navRightButtonTitleAction(this, QStringLiteral("完成"), [this] { ok(); });
    // The four pieces must exist before the table gets its data source, because the cell for row 0
    // uses them without a check.
    m_manBtn = sexButton(view(), QPointF(200, 10));
    m_womanBtn = sexButton(view(), QPointF(250, 10));
    m_manBtn->addTarget(
        this, [this](UIControl*) { selManPressed(); }, UIControl::TouchUpInside);
    m_womanBtn->addTarget(
        this, [this](UIControl*) { selWomanPressed(); }, UIControl::TouchUpInside);
    m_manLabel = sexLabel(view(), QPointF(226, 12), QStringLiteral("男"));
    m_womanLabel = sexLabel(view(), QPointF(276, 12), QStringLiteral("女"));
    // Marks the starting sex, so setIsGender has to be called before the view loads; later it
    // changes the value but not the buttons. A value other than 1 counts as female and is stored
    // as 0.
    if (m_isGender == 1)
        selManPressed();
    else
        selWomanPressed();
    if (m_tableView) {
        ViewExt::setFrame(m_tableView, ViewExt::bounds(view()));
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
    }
}

void EditProfileController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    // The id "0" stands for no region yet and is replaced by a default city, district and display
    // text together. An empty id does not match and stays as it is.
    if (m_cityId == QLatin1String("0")) {
        m_cityId = QStringLiteral("310100");
        m_pointId = QStringLiteral("310113");
        m_addr = QStringLiteral("上海 宝山区");
    }
    // Runs on each appearance, so a region chosen in the picker shows in row 1 on the return.
    if (m_tableView)
        m_tableView->reloadData();
}

void EditProfileController::selManPressed()
{
    // Without both buttons the stored sex stays unchanged too, so the value and the marks cannot
    // part.
    if (!m_manBtn || !m_womanBtn)
        return;
    m_manBtn->setSelected(true);
    m_womanBtn->setSelected(false);
    m_isGender = 1;
}

void EditProfileController::selWomanPressed()
{
    if (!m_manBtn || !m_womanBtn)
        return;
    // The two buttons know nothing of each other; clearing the other one here is what makes the
    // choice exclusive.
    m_womanBtn->setSelected(true);
    m_manBtn->setSelected(false);
    m_isGender = 0;
}

int EditProfileController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return 2;
}

double EditProfileController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return 50;
}

UITableViewCell* EditProfileController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    // Both rows share this identifier, so a cell may come back in the other role. That is why each
    // branch sets the texts, accessory and selection style anew.
    const QString identifier = QStringLiteral("cell");
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new UITableViewCell(UITableViewCell::StyleValue1, identifier);
    cell->setBackgroundColor(Qt::transparent);
    if (indexPath.row == 0) {
        cell->textLabel()->setText(QStringLiteral("性别"));
        cell->detailTextLabel()->setText(QString());
        cell->setAccessoryType(UITableViewCell::AccessoryNone);
        cell->setSelectionStyle(UITableViewCell::SelectionStyleNone);
        for (QWidget* piece : {static_cast<QWidget*>(m_manBtn), static_cast<QWidget*>(m_manLabel),
                 static_cast<QWidget*>(m_womanBtn), static_cast<QWidget*>(m_womanLabel)}) {
            // Qt hides a widget that gets a new parent, hence the show() after each move.
            ViewExt::addSubview(cell->contentView(), piece);
            piece->show();
        }
    } else {
        // A reused cell may still hold the sex choice.
        for (QWidget* piece : {static_cast<QWidget*>(m_manBtn), static_cast<QWidget*>(m_manLabel),
                 static_cast<QWidget*>(m_womanBtn), static_cast<QWidget*>(m_womanLabel)}) {
            // Only pieces inside this very cell are taken out. Without the parent test, filling
            // row 1 after row 0 would pull the choice out of the cell that has just received it.
            if (piece && piece->parentWidget() == cell->contentView()) {
                // Parked on the page, the pieces outlive the cell and wait there for the next row
                // 0.
                piece->setParent(view());
                piece->hide();
            }
        }
        cell->textLabel()->setText(QStringLiteral("所在地"));
        cell->detailTextLabel()->setText(m_addr);
        cell->setAccessoryType(UITableViewCell::AccessoryDisclosureIndicator);
        cell->setSelectionStyle(UITableViewCell::SelectionStyleBlue);
    }
    return cell;
}

void EditProfileController::tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    if (indexPath.row == 1)
        willBeginSelect(m_cityId, kCityType, m_pointId);
    // Also for row 0, so that no row stays marked.
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void EditProfileController::willBeginSelect(const QString& cityId, int type, const QString& pointId)
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // The picker works on two levels: the given type for the first list, kDistrictType for the one
    // below it. Both current ids go in as the selection, and the delegate must be set before the
    // push so that the choices come back here.
    auto* picker = new CityInLandViewController(type, QStringLiteral("6"), QString());
    ViewControllerExt::setTitle(picker, QStringLiteral("所在地区"));
    picker->setShouldUseSubTable(true);
    picker->setSubRegionType(kDistrictType);
    picker->setSubRegionInOrOutLand(1);
    picker->setSubCityTp(QStringLiteral("6"));
    picker->setSelectedRegionId(cityId);
    picker->setSubSelectedRegionId(pointId);
    picker->setDelegate(this);
    navigation->pushViewController(picker, true);
}

void EditProfileController::willBeginSelectRegion(const std::optional<Region>&, const std::optional<Region>&, int,
    const std::optional<Region>&, const std::optional<Region>&)
{
}

// Called once per level, the type telling which. The city's name is kept until the district
// arrives, and the two then form the display text: "上海" and "宝山区" give "上海 宝山区".
void EditProfileController::didSelectedRegion(const Region& region, int type)
{
    if (type == kCityType) {
        m_cityName = region.name();
        m_cityId = region.regionId();
    } else if (type == kDistrictType) {
        m_pointName = region.name();
        m_pointId = region.regionId();
        m_addr = m_cityName + QLatin1Char(' ') + m_pointName;
    }
}

void EditProfileController::ok()
{
    IndicatorView::startSharedInView(view(), QStringLiteral("正在保存，请稍候..."));
    // The ids are held as text and sent as numbers; toInt() gives 0 for an empty or non-numeric
    // id.
    m_userEditProfile.renew(this)->load(m_isGender, m_cityId.toInt(), m_pointId.toInt());
}

void EditProfileController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    // Stopped before the outcome is looked at, so the indicator goes on failure as well.
    IndicatorView::stopShared();
    if (resultCode != MVTResult::Success) {
        ViewControllerExt::alertTitle(this, QString(), AccountModel::failureTextOf(data));
        return;
    }
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
