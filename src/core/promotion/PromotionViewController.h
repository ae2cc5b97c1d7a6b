/*
 * Declares the screen for an activity's rules, which acts as delegate both to its model and to its
 * failure alert. A caller sets identifier and overview before the view loads; the answer to the
 * request then replaces the overview with the activity's own title.
 */
#pragma once

#include "core/model/MVTModelDelegate.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/UIAlertViewDelegate.h"

#include <QPointer>
#include <QString>

class PromotionRulesModel;
class UILabel;
class UITextView;

// The rules page of one activity, or just its overview when no activity is named. Until the
// web view lands the rules show as plain text.
class PromotionViewController : public BaseViewController, public UIAlertViewDelegate, public MVTModelDelegate
{
    Q_OBJECT
public:
    explicit PromotionViewController(QObject* parent = nullptr);
    ~PromotionViewController() override;

    // 0 means none.
    unsigned identifier() const { return m_identifier; }
    void setIdentifier(unsigned identifier) { m_identifier = identifier; }
    QString overview() const { return m_overview; }
    void setOverview(const QString& overview) { m_overview = overview; }
    PromotionRulesModel* rulesModel() const { return m_rulesModel; }
    UILabel* lblTitle() const { return m_lblTitle; }
    UITextView* txvContent() const { return m_txvContent; }

    // Does not check for identifier 0 itself; viewDidLoad() does so before calling. The alert's
    // retry comes here as well.
    void loadRules();
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void showError();

    unsigned m_identifier = 0;
    QString m_overview;
    // Null until the first loadRules(), then a QObject child of this screen.
    PromotionRulesModel* m_rulesModel = nullptr;
    // Both views are null until viewDidLoad() makes them.
    UILabel* m_lblTitle = nullptr;
    UITextView* m_txvContent = nullptr;
};
