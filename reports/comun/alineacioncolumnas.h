#pragma once

class QGridLayout;

//! Rows kept in a panel of their own (to be hidden together) inside a grid of rows: the panel's
//! title column and its last column are made as wide as the grid's, so that its edits start and
//! end where the grid's rows' do. The widths follow the widest title or box of either, as their
//! texts change.
namespace alineacioncolumnas {

void AlinearConRejilla(QGridLayout *rejilla, QGridLayout *panel);

} // namespace alineacioncolumnas
