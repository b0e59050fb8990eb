#pragma once

#include "platform/report/model/pagesetup.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace report::designer {

//! Paper, orientation, margins and columns of the page, in millimetres, and the printer setup kept
//! with the layout: copies, output bin and duplex.
class PageSetupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PageSetupDialog(const PageSetup &page, QWidget *parent = nullptr);
    PageSetup pageSetup() const;

    //! The output bins offered: the name kept in the layout and the name shown.
    static QList<QPair<QString, QString>> outputBins();

private:
    QComboBox *m_paper;
    QDoubleSpinBox *m_width, *m_length;
    QComboBox *m_orientation;
    QDoubleSpinBox *m_left, *m_top, *m_right, *m_bottom;
    QSpinBox *m_columns;
    QDoubleSpinBox *m_columnSpace;
    QSpinBox *m_copies;
    QComboBox *m_bin;
    QComboBox *m_duplex;
};

} // namespace report::designer
