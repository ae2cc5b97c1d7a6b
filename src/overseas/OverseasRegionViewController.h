#pragma once

#include "places/RegionViewController.h"

// The overseas pickers' base: the region picker with its two modes, the navigation-bar mode
// (search bar hidden, strip and list 44 points higher, the list 44 taller) and the search
// mode. Each picker has an interface file of its own name, laid out as the region picker's,
// whose list carries the picker's tag.
class OverseasRegionViewController : public RegionViewController
{
    Q_OBJECT
public:
    static constexpr qreal kSearchBarHeight = 44;

    int listTag() const { return m_listTag; }

    // Nothing when already in that mode.
    void showNavigationBar() override;
    void showSearchBar() override;

protected:
    OverseasRegionViewController(const QString& nibName, int listTag, int regionType, const QString& relativeRegionId,
        const QString& sleReturnCountry, const QString& sleReturnPiont, QObject* parent);

    void viewDidLoad() override;

private:
    // The strip and the list, moved by dy, the list dy shorter.
    void shiftTaggedViews(qreal dy);

    int m_listTag;
};
