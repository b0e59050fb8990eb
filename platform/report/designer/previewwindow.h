#pragma once

#include "platform/report/render/preparedpages.h"

#include <QDialog>

#include <memory>

class QLabel;
class QScrollArea;

namespace report::designer {

//! The designer's look at the prepared pages of the layout being designed: one page at a time,
//! with page turning and zoom.
class PreviewWindow : public QDialog
{
    Q_OBJECT

public:
    PreviewWindow(std::shared_ptr<const PreparedPages> pages, QWidget *parent = nullptr);

    int currentPage() const { return m_page; }
    void showPage(int page);
    void setZoom(double zoom);
    //! The page as shown, for tests and screenshots.
    QImage pageImage() const;

private:
    std::shared_ptr<const PreparedPages> m_pages;
    int m_page = 0;
    double m_zoom = 1.0;
    QScrollArea *m_scroll;
    QLabel *m_image;
    QLabel *m_status;
};

} // namespace report::designer
