#pragma once

#include "platform/ui/UIControl.h"

// A row of page dots. A tap right of the current dot goes one page on, left of it one page back, and
// sends value-changed.
class UIPageControl : public UIControl
{
    Q_OBJECT
public:
    explicit UIPageControl(QWidget* parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSinglePage = false;
};
