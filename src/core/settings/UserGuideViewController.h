#pragma once

#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class UIImageView;
class UIScrollView;

// The introduction pictures, one page each; pulling past the last one closes the guide.
class UserGuideViewController : public UIViewController, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    explicit UserGuideViewController(QObject* parent = nullptr);

    UIScrollView* scrollView() const { return m_scrollView; }
    QStringList pictures() const { return m_pictures; }
    // One place per picture; empty until the page has been placed.
    QList<QPointer<UIImageView>> pictureCache() const { return m_pictureCache; }
    int pageNumber() const { return m_pageNumber; }
    bool dragEndOfScrollView() const { return m_dragEndOfScrollView; }

    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void loadPage(int page);

    UIScrollView* m_scrollView = nullptr;
    QStringList m_pictures;
    QList<QPointer<UIImageView>> m_pictureCache;
    int m_pageNumber = 0;
    bool m_dragEndOfScrollView = false;
};
