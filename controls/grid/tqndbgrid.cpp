/*
 * Shows a dataset as a table whose columns come from Selected, a list of text entries.
 * ApplySelected splits those entries into parallel title, group and flag lists, hands the field
 * names to the model and sizes the sections; header, footer and fixed columns all paint from that
 * state. Moving or resizing a title writes back into Selected, which is saved to and loaded from a
 * shared INI file as focus leaves and enters. The current row is kept equal in view and dataset,
 * in both directions, and flags such as m_aplicando, m_sincronizando and m_geometria stop those
 * updates from calling themselves.
 */
#include "controls/grid/tqndbgrid.h"

#include "controls/grid/listacolumnas.h"

#include "core/mensajes/mensajes.h"
#include "core/mensajes/presentadormensajes.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/datasource.h"
#include "platform/ini/inifile.h"
#include "platform/log/registro.h"
#include "platform/text/dateformat.h"
#include "platform/text/formatsettings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

using data::DataSet;
using data::Field;

namespace {

// The dynamic property of a widget that hosts report forms (the program's form container).
constexpr const char *kAlojaFormularios = "AlojaFormularios";

// Shared by all grids of the program. While it is empty, carpetaRejillas falls back to the general
// data folder.
QString g_carpetaRejillas;
// The colour value that setAlternatingRowColor takes as "no alternate colour".
constexpr wincolor::TColor kNinguno = 0x1FFFFFFF;
} // namespace

// Held as UTF-8 bytes, which setDataSource converts with fromUtf8 before showing them.
const char *const TqnDBGrid::kLecturaIncompleta = "No se han podido leer todos los datos: la lista está incompleta.";

// --- Model: the shared table model with the grid's titles, flags and check boxes ---------------

class ModeloRejilla : public data::DataSetModel
{
public:
    explicit ModeloRejilla(TqnDBGrid *grid) : m_grid(grid) {}

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            // A "~" in a title breaks it into lines.
            if (section < m_grid->m_titulos.size() && !m_grid->UseTFields)
                return listacolumnas::tituloMostrado(m_grid->m_titulos[section]);
            // Under UseTFields, or past the end of the title list, the base model's own title is
            // used, with the same "~" rule. A value that is not a string passes through unchanged.
            const QVariant titulo = DataSetModel::headerData(section, orientation, role);
            return titulo.typeId() == QMetaType::QString ? QVariant(listacolumnas::tituloMostrado(titulo.toString()))
                                                         : titulo;
        }
        if (orientation == Qt::Vertical && role == Qt::DisplayRole)
            return QString(); // an indicator column, not row numbers
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) {
            // a title longer than its column goes on in a second line
            const QVariant a = DataSetModel::headerData(section, orientation, role);
            return QVariant::fromValue(Qt::Alignment(a.value<Qt::Alignment>() | Qt::TextWordWrap));
        }
        return DataSetModel::headerData(section, orientation, role);
    }

    // A read-only column loses the edit flag. A check box column loses it too, since a click
    // toggles it in place and no editor should open.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = DataSetModel::flags(index);
        if (m_grid->columnaSoloLectura(index.column()))
            f &= ~Qt::ItemIsEditable;
        if (m_grid->casilla(index.column())) {
            f &= ~Qt::ItemIsEditable;
            // The base flags are asked for again because f has just lost its edit flag. The box
            // can be toggled only where the dataset's model would allow editing and the column is
            // not read-only.
            if (DataSetModel::flags(index) & Qt::ItemIsEditable && !m_grid->columnaSoloLectura(index.column()))
                f |= Qt::ItemIsUserCheckable;
        }
        return f;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const TqnDBGrid::Casilla *c = m_grid->casilla(index.column());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // A check box column gives no text for display or editing, so the box stands alone in
            // the cell.
            if (c)
                return {};
            // A grouped value shows in the first row of its run only.
            if (role == Qt::DisplayRole && m_grid->repiteGrupo(index))
                return QString();
            return DataSetModel::data(index, role);
        case Qt::CheckStateRole:
            if (!c)
                return {};
            // The comparison is exact, case included: with "S" as the checked text, "s" or any
            // other value shows as unchecked.
            return texto(index) == c->marcado ? Qt::Checked : Qt::Unchecked;
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole:
            return colores(index, role);
        default:
            return DataSetModel::data(index, role);
        }
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        const TqnDBGrid::Casilla *c = m_grid->casilla(index.column());
        if (c && role == Qt::CheckStateRole) {
            // setData can be called directly, without the view having looked at the flags, so they
            // are tested here as well.
            if (!(flags(index) & Qt::ItemIsUserCheckable))
                return false;
            const bool marcar = value.toInt() == Qt::Checked;
            // The box writes one of the two texts configured for the column in ControlType.
            return escribir(index, marcar ? c->marcado : c->desmarcado);
        }
        return DataSetModel::setData(index, value, role);
    }

private:
    // Reads the field's text at the row asked for, without moving the dataset's current row for
    // good: the scope lasts for this read. A missing field, a closed dataset, an invalid scope or
    // an exception gives empty text, because this runs while the view paints.
    QString texto(const QModelIndex &index) const
    {
        Field *f = fieldAt(index.column());
        if (!f || !f->dataSet()->isActive())
            return {};
        try {
            data::ActiveRecordScope scope(*f->dataSet(), index.row());
            return scope.isValid() ? f->asString() : QString();
        } catch (...) {
            return {};
        }
    }

    bool escribir(const QModelIndex &index, const QString &valor)
    {
        Field *f = fieldAt(index.column());
        if (!f)
            return false;
        DataSet *ds = f->dataSet();
        try {
            // The dataset has to stand on the clicked row before edit(), or another record would
            // be changed. The new value is posted at once, so a click is a complete change and
            // leaves no edit pending.
            ds->moveToDisplayRow(index.row());
            ds->edit();
            f->setAsString(valor);
            ds->post();
            return true;
        } catch (...) {
            // After a failure the half-made edit is dropped. An exception from cancel() is
            // swallowed too, since the call comes from the view, which expects a plain false.
            try {
                ds->cancel();
            } catch (...) {
            }
            return false;
        }
    }

    // Answers one of the three look roles per call. OnCalcCellColors sets background, text and
    // font together, so it runs once for each role, and the two results not asked for are dropped.
    QVariant colores(const QModelIndex &index, int role) const
    {
        QColor fondo;
        // Rows count from 0, so rows 1, 3 and 5 take the alternate colour. It is set before the
        // handler runs, which can therefore see it and replace it.
        if (m_grid->m_colorAlterno && index.row() % 2 == 1)
            fondo = *m_grid->m_colorAlterno;
        if (!m_grid->OnCalcCellColors) {
            if (role == Qt::BackgroundRole && fondo.isValid())
                return fondo;
            return {};
        }
        Field *f = fieldAt(index.column());
        DataSet *ds = f ? f->dataSet() : nullptr;
        const bool activa = ds && ds->currentDisplayRow() == index.row();
        QColor texto;
        // The handler starts from the grid's font. Comparing with the copy afterwards shows
        // whether it changed anything; if not, no font is returned and the view uses its own.
        QFont fuente = m_grid->font();
        const QFont original = fuente;
        try {
            if (ds) {
                // Inside the scope the field gives the values of the row being painted, so the
                // handler can choose colours by content.
                data::ActiveRecordScope scope(*ds, index.row());
                m_grid->OnCalcCellColors(f, fondo, texto, fuente, activa);
            }
        } catch (...) {
            return {};
        }
        if (role == Qt::BackgroundRole && fondo.isValid())
            return fondo;
        if (role == Qt::ForegroundRole && texto.isValid())
            return texto;
        if (role == Qt::FontRole && fuente != original)
            return fuente;
        return {};
    }

    // A plain back pointer: the grid owns this model through m_modelo and so outlives it.
    TqnDBGrid *m_grid;
};

// --- Footer: one cell under each column, aligned with the title sections -------------------------

class PieRejilla : public QWidget
{
public:
    explicit PieRejilla(TqnDBGrid *grid) : QWidget(grid), m_grid(grid) {}

protected:
    // Draws one cell under each visible section, at positions taken from the horizontal header, so
    // the footer follows moves, resizes and sideways scrolling. The texts come from m_pies.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_grid->m_colorPie.isValid() ? m_grid->m_colorPie : palette().color(QPalette::Button));
        QHeaderView *h = m_grid->horizontalHeader();
        const int n = m_grid->model() ? m_grid->model()->columnCount() : 0;
        // The fixed columns' cells stay at the left edge; the others scroll under them.
        const int fijo = m_grid->anchoFijo();
        // Two passes: first the cells that scroll, then the fixed ones, which must end on top.
        for (int paso = 0; paso < 2; ++paso) {
            for (int c = 0; c < n; ++c) {
                if (h->isSectionHidden(c))
                    continue;
                // Being fixed depends on the position on screen, not on the column number, so a
                // column dragged into the first places becomes fixed.
                const bool fija = fijo > 0 && h->visualIndex(c) < m_grid->columnasFijas();
                if (fija != (paso == 1))
                    continue;
                // sectionPosition ignores the scroll offset and sectionViewportPosition subtracts
                // it. With columns 100 pixels wide and an offset of 40, column 1 lies at 100 when
                // fixed and at 60 when it scrolls.
                const int x = fija ? h->sectionPosition(c) : h->sectionViewportPosition(c);
                const QRect celda(x + 1, 2, h->sectionSize(c) - 2, height() - 4);
                // Cells outside the footer, and those wholly hidden behind the fixed part, are
                // skipped before any handler is called for them.
                if (celda.right() < 0 || celda.left() > width() || (!fija && celda.right() < fijo))
                    continue;
                // A scrolling cell that is partly covered is cut at the edge of the fixed columns,
                // so it cannot paint into their area.
                p.setClipRect(fija ? rect() : QRect(fijo, 0, std::max(0, width() - fijo), height()));
                Field *f = m_grid->campoColumna(c);
                // Without a field, as when the dataset lacks that column, the name comes from the
                // column list, so the handler and the footer text can still be found by it.
                const QString nombre = f ? f->fieldName() : listacolumnas::campo(m_grid->Selected.value(c));
                QColor fondo = m_grid->m_colorCeldaPie.isValid() ? m_grid->m_colorCeldaPie : palette().color(QPalette::Base);
                if (m_grid->OnDrawFooterCell)
                    m_grid->OnDrawFooterCell(nombre, fondo);
                p.fillRect(celda, fondo);
                p.setPen(palette().color(QPalette::Mid));
                // drawRect with a one-pixel pen reaches one pixel beyond its rectangle at the
                // right and bottom, hence the adjustment.
                p.drawRect(celda.adjusted(0, 0, -1, -1));
                const QString texto = m_grid->m_pies.value(nombre.toUpper());
                if (!texto.isEmpty()) {
                    p.setPen(palette().color(QPalette::Text));
                    // Footer texts line up as the field's values do. When the field has no
                    // horizontal alignment, zero is replaced by left.
                    const Qt::Alignment al = f ? (f->alignment() & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
                    p.drawText(celda.adjusted(3, 0, -3, 0), int(al ? al : Qt::AlignLeft) | Qt::AlignVCenter, texto);
                }
            }
        }
    }

private:
    TqnDBGrid *m_grid;
};

// --- Delegate: cell editors that hand their keys to the grid, owner drawing ----------------------

class DelegadoRejilla : public QStyledItemDelegate
{
public:
    explicit DelegadoRejilla(TqnDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        // The grid listens to the editor's keys through its own eventFilter, which swaps the
        // decimal separator and, under EnterToTab, takes Enter.
        if (w)
            w->installEventFilter(m_grid);
        return w;
    }

    bool eventFilter(QObject *editor, QEvent *event) override
    {
        // Under Enter-as-Tab the grid ends the edit and moves on itself (its filter comes next):
        // the delegate's own ending of it, a queued commit and close, would close the editor a
        // second time, after the view had let it go.
        if (event->type() == QEvent::KeyPress && m_grid->EnterToTab) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return false;
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        Field *f = m_grid->campoColumna(index.column());
        if (m_grid->OnDrawColumnCell) {
            DataSet *ds = f ? f->dataSet() : nullptr;
            if (ds && ds->isActive()) {
                // The scope makes the field give this row's values while the handler draws; save
                // and restore keep its pen, font and clipping from reaching the next cell.
                data::ActiveRecordScope scope(*ds, index.row());
                painter->save();
                m_grid->OnDrawColumnCell(*painter, option.rect, index.column(), f,
                                         option.state & QStyle::State_Selected);
                painter->restore();
            }
        }
        if (!m_grid->m_campoExpandir.isEmpty() && f
            && f->fieldName().compare(m_grid->m_campoExpandir, Qt::CaseInsensitive) == 0
            && index.row() == (f->dataSet() ? f->dataSet()->currentDisplayRow() : -1)) {
            // The same rectangle that mousePressEvent tests, so the picture and the area that
            // reacts to a click agree. The button appears in the dataset's current row alone.
            const QRect b = m_grid->rectBotonExpandir(index.row()).translated(0, 0);
            painter->save();
            painter->setPen(option.palette.color(QPalette::Text));
            painter->fillRect(b, option.palette.color(QPalette::Button));
            painter->drawRect(b.adjusted(0, 0, -1, -1));
            const int cx = b.center().x(), cy = b.center().y();
            painter->drawLine(cx - 3, cy, cx + 3, cy);
            // The horizontal stroke is drawn in both states; the vertical one turns it into a plus
            // while the row is closed, and an open row shows a minus.
            if (m_grid->m_filaExpandida != index.row())
                painter->drawLine(cx, cy - 3, cx, cy + 3);
            painter->restore();
        }
    }

private:
    TqnDBGrid *m_grid;
};

// --- Header: the column titles, and the group titles over them ---------------------------------

class CabeceraRejilla : public QHeaderView
{
public:
    explicit CabeceraRejilla(TqnDBGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {}

protected:
    // Paints one section. A column with a group gives up a band at the top for the group title and
    // puts its own title below; a column without one uses the full height.
    void paintSection(QPainter *p, const QRect &rect, int columna) const override
    {
        // Without groups or title colours the titles are the style's own.
        const bool grupos = m_grid->conGrupos();
        if (!grupos && !m_grid->OnCalcTitleAttributes) {
            QHeaderView::paintSection(p, rect, columna);
            return;
        }
        QRect titulo = rect;
        const QString grupo = m_grid->grupoColumna(columna);
        if (grupos && !grupo.isEmpty()) {
            const int alto = altoGrupo();
            QRect banda(rect.left(), rect.top(), rect.width(), alto);
            titulo.setTop(rect.top() + alto);
            // The group's text is centred over its neighbouring columns of the same group.
            int primera = visualIndex(columna), ultima = primera;
            // Neighbours are compared by position on screen. A hidden column or one with another
            // group ends the run, so the same group can appear twice when something stands
            // between.
            auto mismo = [&](int visual) {
                const int l = logicalIndex(visual);
                return l >= 0 && !isSectionHidden(l) && m_grid->grupoColumna(l) == grupo;
            };
            while (primera > 0 && mismo(primera - 1))
                --primera;
            while (ultima + 1 < count() && mismo(ultima + 1))
                ++ultima;
            // The text is laid out over the whole run, but each section paints just its own slice
            // of it. With columns of 80, 100 and 60 pixels the centre lies at 120, so a short text
            // falls in the second section and a long one continues across the others.
            const int izquierda = sectionViewportPosition(logicalIndex(primera));
            const int derecha = sectionViewportPosition(logicalIndex(ultima)) + sectionSize(logicalIndex(ultima));
            p->save();
            p->fillRect(banda, m_grid->colorTitulo(columna, true));
            p->setPen(palette().color(QPalette::Mid));
            p->drawLine(banda.bottomLeft(), banda.bottomRight());
            // A right border at the last column alone leaves the band undivided within a group.
            if (visualIndex(columna) == ultima)
                p->drawLine(banda.topRight(), banda.bottomRight());
            // Without this clip the shared text would spill into the neighbouring sections, which
            // paint it themselves.
            p->setClipRect(banda);
            p->setPen(palette().color(QPalette::ButtonText));
            p->drawText(QRect(izquierda, banda.top(), derecha - izquierda, banda.height()), Qt::AlignCenter, grupo);
            p->restore();
        }
        p->save();
        p->fillRect(titulo, m_grid->colorTitulo(columna, false));
        p->setPen(palette().color(QPalette::Mid));
        p->drawRect(titulo.adjusted(0, 0, -1, -1));
        p->setPen(palette().color(QPalette::ButtonText));
        const QString texto = model() ? model()->headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
        p->drawText(titulo.adjusted(3, 1, -3, -1), int(Qt::AlignCenter) | int(Qt::TextWordWrap), texto);
        p->restore();
    }

private:
    // altoTitulos adds the same amount, a text line plus 4, to the header's height. The two have
    // to change together, or the titles lose room to the band.
    int altoGrupo() const { return fontMetrics().lineSpacing() + 4; }

    TqnDBGrid *m_grid;
};

// --- Fixed columns: a second view over the same rows, laid over the grid's left edge -------------

class VistaFija : public QTableView
{
public:
    explicit VistaFija(TqnDBGrid *grid) : QTableView(grid), m_grid(grid)
    {
        setObjectName(QStringLiteral("vistaFija"));
        setHorizontalHeader(new CabeceraRejilla(grid));
        // Both views read the same model, so rows and values cannot differ. Which columns this one
        // shows is decided later, in sincronizarVistaFija.
        setModel(grid->model());
        // One current row and one selection for both views.
        QItemSelectionModel *propia = selectionModel();
        // setSelectionModel does not delete the model it replaces, so the view's own one is kept
        // in propia and deleted once it is out of use.
        setSelectionModel(grid->selectionModel());
        delete propia;
        // The grid's delegate is shared, which gives fixed cells the same owner drawing and expand
        // button. The grid remains its owner.
        setItemDelegate(grid->itemDelegate());
        // Keys and focus stay with the grid: a click here gives it the focus.
        setFocusProxy(grid);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFrameShape(QFrame::NoFrame);
        // The view has no visible bars: seguirGrid copies the vertical position, and sideways it
        // stays still.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setSectionsMovable(false);
        horizontalHeader()->setSectionsClickable(true);
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setTextElideMode(Qt::ElideNone);
        // What is done here is told as done in the grid.
        connect(this, &QAbstractItemView::clicked, grid, &QAbstractItemView::clicked);
        connect(this, &QAbstractItemView::doubleClicked, grid, &QAbstractItemView::doubleClicked);
        connect(this, &QAbstractItemView::pressed, grid, &QAbstractItemView::pressed);
        connect(this, &QAbstractItemView::activated, grid, &QAbstractItemView::activated);
        connect(horizontalHeader(), &QHeaderView::sectionClicked, grid, &TqnDBGrid::tituloPulsado);
        // A title resized here resizes the grid's own section, and through it the width kept in
        // Selected. The test for an equal width stops the change from going round in circles.
        connect(horizontalHeader(), &QHeaderView::sectionResized, grid, [grid](int logica, int, int despues) {
            if (grid->horizontalHeader()->sectionSize(logica) != despues)
                grid->horizontalHeader()->resizeSection(logica, despues);
        });
    }

    //! The rows at the grid's vertical position, to the pixel.
    void seguirGrid()
    {
        QScrollBar *propia = verticalScrollBar();
        const QScrollBar *b = m_grid->verticalScrollBar();
        // With signals blocked, moving the bar does not scroll this view through Qt's usual path.
        // The header offset is therefore set by hand below and the viewport repainted.
        const QSignalBlocker bloqueo(propia);
        propia->setRange(b->minimum(), b->maximum());
        propia->setValue(b->value());
        if (verticalHeader()->offset() != m_grid->verticalHeader()->offset()) {
            verticalHeader()->setOffset(m_grid->verticalHeader()->offset());
            viewport()->update();
        }
    }

protected:
    void updateGeometries() override
    {
        QTableView::updateGeometries();
        // The base has just worked out a bar range from this view's own size, so the grid's range
        // and position are copied again on top.
        seguirGrid();
    }

    void wheelEvent(QWheelEvent *event) override
    {
        // The wheel scrolls the grid, which this view follows.
        QCoreApplication::sendEvent(m_grid->viewport(), event);
    }

private:
    TqnDBGrid *m_grid;
};

// --- Grid ---------------------------------------------------------------------------------------

TqnDBGrid::TqnDBGrid(QWidget *parent)
    : QTableView(parent), m_modelo(std::make_unique<ModeloRejilla>(this))
{
    // A header of the grid's own kind, which can draw group bands and title colours.
    setHorizontalHeader(new CabeceraRejilla(this));
    setModel(m_modelo.get());
    setItemDelegate(new DelegadoRejilla(this));
    // Created before the connections below, which name it as receiver or use it. It stays hidden
    // until setMostrarPie.
    m_pie = new PieRejilla(this);
    m_pie->hide();
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // All rows share one height, one text line plus 6 pixels; updateGeometries counts on this when
    // it works out how many rows fit.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // titles wrap into their two lines instead of being cut
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setMinimumHeight(altoTitulos());
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &TqnDBGrid::columnaMovida);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TqnDBGrid::columnaRedimensionada);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TqnDBGrid::tituloPulsado);
    // A sideways scroll moves the columns, so the footer has to be painted again at their new
    // positions.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_pie, qOverload<>(&QWidget::update));
    // A reset clears the view's current cell, so it is set again from the dataset. During
    // ApplySelected this does nothing for the row, and ApplySelected does it at its end.
    connect(m_modelo.get(), &QAbstractItemModel::modelReset, this, [this] {
        sincronizarFila();
        m_pie->update();
    });
}

TqnDBGrid::~TqnDBGrid()
{
    // A grid whose layout store was used writes its layout once more as it goes; quietly,
    // since no message can be shown while a form is going away (a failure goes to the log).
    m_destruyendo = true;
    // The fixed view uses the grid's model, selection and delegate, so it goes first. The null
    // pointer tells the geometry code that may still run below that there is no such view.
    delete m_fija;
    m_fija = nullptr;
    // The conditions SaveToIniFile would complain about are tested beforehand, so it does not come
    // to a message from a grid that is being destroyed.
    if (IniAttributes.Enabled && !IniAttributes.Delimiter.isEmpty() && !IniAttributes.FileName.isEmpty()
        && QFileInfo(IniAttributes.FileName).absoluteDir().exists()) {
        try {
            SaveToIniFile();
        } catch (...) {
        }
    }
    // m_modelo is a member and is destroyed before the QTableView base. Detaching it here leaves
    // the base without a pointer to it.
    setModel(nullptr);
}

data::DataSource *TqnDBGrid::DataSource() const { return m_modelo->dataSource(); }

// Swaps the source: old connections are cut, the model gets the new one, and the columns are laid
// out again. A null source is accepted and leaves the grid without a dataset.
void TqnDBGrid::setDataSource(data::DataSource *source)
{
    // Without this the former source would still move the row and rebuild the columns of a grid
    // that no longer shows it.
    if (DataSource())
        disconnect(DataSource(), nullptr, this, nullptr);
    m_modelo->setDataSource(source);
    if (source) {
        connect(source, &data::DataSource::currentChanged, this, [this] { sincronizarFila(); });
        // Another dataset or set of fields can change widths, alignments and check boxes, so
        // everything derived from the columns is rebuilt.
        connect(source, &data::DataSource::dataSetChanged, this, [this] { ApplySelected(); });
        // Said once the view has finished the scroll or paint that asked for the rows.
        connect(source, &data::DataSource::fetchFailed, this, [](const QString &mensaje) {
            PresentadorMensajes().error(QStringLiteral("Error"), QString::fromUtf8(kLecturaIncompleta), mensaje);
        }, Qt::QueuedConnection);
    }
    ApplySelected();
}

DataSet *TqnDBGrid::dataSet() const { return DataSource() ? DataSource()->dataSet() : nullptr; }

Field *TqnDBGrid::campoColumna(int columna) const { return m_modelo->fieldAt(columna); }

namespace {

// The item view's text margin on each side of a cell, and the grid line.
int margenCelda(const QWidget *w)
{
    // With a style margin of 2 pixels this gives 2 * (2 + 1) + 1 = 7. anchoPixeles adds it and
    // columnaRedimensionada takes it off again, so both must use this function.
    return 2 * (w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1) + 1;
}

// The narrowest width that shows a title whole in at most two lines, broken between words.
int anchoDosLineas(const QFontMetrics &fm, const QString &titulo)
{
    // A title broken by hand keeps its lines: its widest one counts.
    if (titulo.contains(u'\n')) {
        int ancho = 0;
        for (const QString &linea : titulo.split(u'\n'))
            ancho = std::max(ancho, fm.horizontalAdvance(linea));
        return ancho;
    }
    const QStringList palabras = titulo.split(u' ', Qt::SkipEmptyParts);
    // A blank title gives 0, which anchoColumna takes as no demand on the width.
    if (palabras.isEmpty())
        return 0;
    int mejor = fm.horizontalAdvance(palabras.join(u' '));
    // Tries each break between words and keeps the one whose longer line is shortest. For words of
    // 30, 30 and 40 pixels with blanks of 5, one line needs 110, a break after the first word 75
    // and after the second 65, so the result is 65.
    for (qsizetype corte = 1; corte < palabras.size(); ++corte) {
        const int primera = fm.horizontalAdvance(palabras.mid(0, corte).join(u' '));
        const int segunda = fm.horizontalAdvance(palabras.mid(corte).join(u' '));
        mejor = std::min(mejor, std::max(primera, segunda));
    }
    return mejor;
}

// Padding and border of a title section (the title colour's style sheet), each side.
constexpr int kMargenTitulo = 2 + 1;

} // namespace

int TqnDBGrid::anchoPixeles(int caracteres) const
{
    return anchoPixeles(caracteres, fontMetrics());
}

int TqnDBGrid::anchoPixeles(int caracteres, const QFontMetrics &fm) const
{
    // The clamp keeps the product small whatever a layout file says, and turns 0 into 1. With
    // digits 7 pixels wide and a margin of 7, 10 characters take 77 pixels.
    return std::clamp(caracteres, 1, listacolumnas::kAnchoMaximo) * fm.horizontalAdvance(QLatin1Char('0'))
           + margenCelda(this);
}

QFont TqnDBGrid::fuenteFilas(int columna) const
{
    // A value is painted in the grid's type, or in the one the current row takes (a bold current
    // row, from OnCalcCellColors): the current row can be any row, so the wider type counts.
    const QFont fuente = font();
    const Field *f = campoColumna(columna);
    const DataSet *ds = f ? f->dataSet() : nullptr;
    // Without a current row there is no row font to ask for.
    if (!ds || !ds->isActive() || ds->isEmpty())
        return fuente;
    // Asking the model for the font runs OnCalcCellColors for the current row, just as painting
    // does, so the measure and the picture agree.
    const QVariant v = m_modelo->data(m_modelo->index(ds->currentDisplayRow(), columna), Qt::FontRole);
    // The model returns an empty value when the handler left the font alone.
    if (!v.canConvert<QFont>())
        return fuente;
    // Attributes the handler's font does not set are taken from the grid's font.
    const QFont actual = v.value<QFont>().resolve(fuente);
    // Two fonts are compared by the width they give one sample of digits and date characters; the
    // wider is used for measuring.
    const QString muestra = QStringLiteral("28/12/2000 0123456789");
    return QFontMetrics(actual).horizontalAdvance(muestra) > QFontMetrics(fuente).horizontalAdvance(muestra) ? actual
                                                                                                              : fuente;
}

int TqnDBGrid::anchoFecha(const Field &f, const QFontMetrics &fm) const
{
    // A date is never cut: as wide as a date in the field's format (without one: the short date,
    // the long time, or both for a date-time, which shows its time of day when it has one), or as
    // the current row's text when that is wider.
    const text::FormatSettings &ajustes = text::formatSettings();
    QString formato = f.displayFormat();
    if (formato.isEmpty())
        formato = f.dataType() == data::FieldType::Time     ? ajustes.longTimeFormat
                  : f.dataType() == data::FieldType::Date ? ajustes.shortDateFormat
                                                          : ajustes.shortDateFormat + u' ' + ajustes.longTimeFormat;
    // The sample date has two digits for day, month, hours, minutes and seconds, so a format that
    // drops leading zeros is still measured at full length.
    int ancho = fm.horizontalAdvance(text::formatDateTime(formato, QDate(2000, 12, 28), QTime(23, 59, 59), ajustes));
    // A handler or a format of the field can make the real text longer than the sample. Just the
    // current row is looked at, not the whole dataset.
    if (const DataSet *ds = f.dataSet(); ds && ds->isActive() && !ds->isEmpty())
        ancho = std::max(ancho, fm.horizontalAdvance(f.displayText()));
    return ancho + margenCelda(this);
}

// Works out a section's width in pixels. The layout's width is the starting point, and the field's
// values and the title can widen it but not narrow it.
int TqnDBGrid::anchoColumna(int columna, int caracteres) const
{
    // 0 means no stated width and counts as 10 characters.
    int ancho = anchoPixeles(caracteres > 0 ? caracteres : 10);
    if (const Field *f = campoColumna(columna)) {
        // A short text's width is exact (its size, or the width of the names its codes show as);
        // numbers keep the layout's width, which is meant for their values; a date shows whole.
        // Both in the type the rows are painted in.
        const QFontMetrics filas(fuenteFilas(columna));
        const int valor = f->displayWidth();
        // Texts longer than kTextoCorto keep the layout's width; otherwise a long description
        // field would push the other columns out of sight.
        if (isTextType(f->dataType()) && valor > 0 && valor <= kTextoCorto)
            ancho = std::max(ancho, anchoPixeles(valor, filas));
        if (isDateTimeType(f->dataType()))
            ancho = std::max(ancho, anchoFecha(*f, filas));
    }
    const QString titulo = m_modelo->headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString();
    const QFontMetrics fm(horizontalHeader()->font());
    const int pieza = anchoDosLineas(fm, titulo);
    // The header's padding and border come on top of the text. A title line of 80 pixels with a
    // style margin of 4 needs 80 + 6 + 8 = 94.
    if (pieza > 0)
        ancho = std::max(ancho, pieza + 2 * kMargenTitulo + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this));
    return ancho;
}

int TqnDBGrid::altoTitulos() const
{
    const QFontMetrics fm(horizontalHeader()->font());
    // Two title lines of 15 pixels give 30 + 6 + 2 = 38. A group band adds another line plus 4,
    // which makes 57.
    const int lineas = m_lineasTitulo * fm.lineSpacing() + 2 * kMargenTitulo + 2;
    return conGrupos() ? lineas + fm.lineSpacing() + 4 : lineas;
}

QString TqnDBGrid::grupoColumna(int columna) const
{
    // Under UseTFields there are no entries to hold a group. A column past the end of the list
    // also gives an empty text.
    return UseTFields ? QString() : m_grupos.value(columna);
}

bool TqnDBGrid::conGrupos() const
{
    return !UseTFields && std::any_of(m_grupos.cbegin(), m_grupos.cend(), [](const QString &g) { return !g.isEmpty(); });
}

// The same handler colours both kinds of title: it receives the group's text for the band and the
// field name for the column. A colour left unset falls back to the header's button colour, which
// setTitleColor changes.
QColor TqnDBGrid::colorTitulo(int columna, bool grupo) const
{
    QColor fondo;
    if (OnCalcTitleAttributes) {
        if (grupo) {
            OnCalcTitleAttributes(grupoColumna(columna), fondo);
        } else {
            const Field *f = campoColumna(columna);
            OnCalcTitleAttributes(f ? f->fieldName() : listacolumnas::campo(Selected.value(columna)), fondo);
        }
    }
    return fondo.isValid() ? fondo : horizontalHeader()->palette().color(QPalette::Button);
}

// Rebuilds everything that depends on the column list: titles, groups, flags, check boxes, model
// columns, section order and widths. It has to be called after any change to Selected, ControlType
// or UseTFields for the change to show.
void TqnDBGrid::ApplySelected()
{
    // Steps below can trigger signals that lead back here; the inner call returns at once and the
    // outer one finishes the work.
    if (m_aplicando)
        return;
    m_aplicando = true;
    // An open panel belongs to a position on screen that is about to change.
    plegar();
    QStringList nombres;
    m_titulos.clear();
    m_grupos.clear();
    m_soloLectura.clear();
    // Under UseTFields the lists stay empty, and titles and widths are taken from the fields
    // instead.
    if (!UseTFields) {
        for (const QString &e : std::as_const(Selected)) {
            nombres.append(listacolumnas::campo(e));
            m_titulos.append(listacolumnas::titulo(e));
            m_grupos.append(listacolumnas::grupo(e));
            m_soloLectura.append(listacolumnas::soloLectura(e));
        }
    }
    m_casillas.clear();
    for (const QString &linea : std::as_const(ControlType)) {
        // A line reads "field;CheckBox;checked text;unchecked text", for example
        // "Activo;CheckBox;S;N". Missing texts count as empty, and lines with another control type
        // are passed over.
        const QStringList p = linea.split(u';');
        if (p.size() >= 2 && p[1].compare(QLatin1String("CheckBox"), Qt::CaseInsensitive) == 0)
            m_casillas.insert(p[0].toUpper(), Casilla{p.value(2), p.value(3)});
    }
    m_modelo->setColumns(nombres); // resets the model: titles and flags may have changed too
    QHeaderView *h = horizontalHeader();
    // Header signals would come back as if the user had moved or resized a column, and the
    // computed widths would overwrite those in Selected.
    const QSignalBlocker bloqueo(h);
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        // Selected already holds the order on screen, so sections the user dragged are put back in
        // numerical order. Leaving them moved would apply the same change twice.
        if (h->visualIndex(c) != c)
            h->moveSection(h->visualIndex(c), c);
        int caracteres = 0;
        if (UseTFields) {
            if (Field *f = campoColumna(c))
                caracteres = f->displayWidth();
        } else {
            caracteres = listacolumnas::ancho(Selected.value(c));
        }
        // The width on screen may be larger than the one in the entry; the entry keeps its own
        // number.
        h->resizeSection(c, anchoColumna(c, caracteres));
    }
    h->setMinimumHeight(altoTitulos());
    // Cleared before the two calls that follow, because sincronizarFila does nothing while it is
    // set.
    m_aplicando = false;
    sincronizarVistaFija();
    sincronizarFila();
    m_pie->update();
}

// Gives the check box texts of a column, or null if it is an ordinary one. The pointer leads into
// m_casillas and is good until ApplySelected rebuilds that table.
const TqnDBGrid::Casilla *TqnDBGrid::casilla(int columna) const
{
    // This runs for each cell the model is asked about, so the common case without check boxes
    // leaves early.
    if (m_casillas.isEmpty())
        return nullptr;
    Field *f = campoColumna(columna);
    if (!f)
        return nullptr;
    auto it = m_casillas.constFind(f->fieldName().toUpper());
    return it == m_casillas.constEnd() ? nullptr : &it.value();
}

// Columns beyond the flag list, as under UseTFields, count as not read-only.
bool TqnDBGrid::columnaSoloLectura(int columna) const { return m_soloLectura.value(columna, false); }

QString TqnDBGrid::tituloColumna(int columna) const { return m_titulos.value(columna); }

void TqnDBGrid::SetControlType(const QString &campo, const QString &tipo, const QString &valores)
{
    // For a check box, valores carries both texts joined by ";", so "S;N" becomes the third and
    // fourth part of the line.
    const QString linea = campo + u';' + tipo + (valores.isEmpty() ? QString() : u';' + valores);
    // The first line for this field is replaced, whatever its case, and a new line is added only
    // when there is none.
    for (QString &l : ControlType) {
        if (l.section(u';', 0, 0).compare(campo, Qt::CaseInsensitive) == 0) {
            l = linea;
            ApplySelected();
            return;
        }
    }
    ControlType.append(linea);
    ApplySelected();
}

// --- Layout file ---------------------------------------------------------------------------------

QString TqnDBGrid::nombreFormulario(bool pasarVentanaPrincipal) const
{
    // The report form is the outermost ancestor named like one, short of whatever hosts report
    // forms: the main window and the form container inside it (their names would give every
    // hosted grid one section). The container says so by a property, which it keeps while the
    // program ends and its forms' grids save for the last time. A bare window otherwise.
    QString nombre;
    // The walk goes outwards and each match replaces the one before, so the outermost fitting name
    // wins. With pasarVentanaPrincipal set it does not stop at the host, which gives the name that
    // older layouts were saved under.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (!pasarVentanaPrincipal
            && (qobject_cast<QMainWindow *>(w) || w->property(kAlojaFormularios).toBool()))
            break;
        if (w->objectName().startsWith(QLatin1String("Form")))
            nombre = w->objectName();
    }
    // A grid that is itself the window has no other name to borrow and returns an empty text.
    if (nombre.isEmpty() && window() != this)
        nombre = window()->objectName();
    return nombre;
}

QString TqnDBGrid::seccionIni() const
{
    // With no section set, form name and grid name are joined: a grid "Lineas" in "FormVentas"
    // uses "FormVentasLineas". Two grids with the same name in one form would share a section.
    return IniAttributes.SectionName.isEmpty() ? nombreFormulario() + objectName() : IniAttributes.SectionName;
}

QString TqnDBGrid::seccionLectura(const IniFile &ini) const
{
    const QString propia = seccionIni();
    // A section named by the caller is final; otherwise the present name is preferred as soon as
    // the file has it.
    if (!IniAttributes.SectionName.isEmpty() || ini.sectionExists(propia))
        return propia;
    // Grids hosted in the main window used to share the main window's section: a layout saved
    // there before is still read, when every column it names is one of this grid's.
    const QString anterior = nombreFormulario(true) + objectName();
    if (anterior == propia || !ini.sectionExists(anterior))
        return propia;
    // The grid's columns: its designed list, or the dataset's fields where it shows those.
    const DataSet *ds = UseTFields ? dataSet() : nullptr;
    // The design list and the current one both count, so a column that is merely hidden at the
    // moment is still known.
    const QStringList inicial = m_listaInicial ? *m_listaInicial : Selected;
    // One unknown key is enough to conclude that the older section belongs to some other grid.
    for (const QString &clave : ini.keys(anterior)) {
        if (listacolumnas::buscarCampo(inicial, clave) < 0 && listacolumnas::buscarCampo(Selected, clave) < 0
            && !(ds && ds->findField(clave)))
            return propia;
    }
    return anterior;
}

void TqnDBGrid::avisar(const QString &texto)
{
    PresentadorMensajes().aviso(QStringLiteral("Aviso"), texto, IconoAviso::Exclamacion);
}

// Writes the current columns as one section of the INI file, one line per column in display order.
// It returns false when the settings are incomplete, there is nothing to write or the file cannot
// be saved.
bool TqnDBGrid::SaveToIniFile()
{
    if (IniAttributes.Delimiter.isEmpty()) {
        avisar(QStringLiteral("Key delimiter required"));
        return false;
    }
    const QFileInfo info(IniAttributes.FileName);
    if (IniAttributes.FileName.isEmpty() || !info.absoluteDir().exists()) {
        avisar(QStringLiteral("Directory does not exist"));
        return false;
    }
    QList<QPair<QString, QString>> lineas;
    // The layout comes from the visible fields here, each as width, label and "F", the flag for a
    // column that can be edited. With ";;" as delimiter a line reads "Nombre=30;;Cliente;;F".
    if (UseTFields) {
        if (DataSet *ds = dataSet()) {
            for (int i = 0; i < ds->fieldCount(); ++i) {
                Field *f = ds->field(i);
                if (f->isVisible())
                    lineas.append({f->fieldName(), QString::number(f->displayWidth()) + IniAttributes.Delimiter
                                                       + f->displayLabel() + IniAttributes.Delimiter
                                                       + QStringLiteral("F")});
            }
        }
    } else {
        for (const QString &e : std::as_const(Selected))
            lineas.append({listacolumnas::campo(e), listacolumnas::valorIni(e, IniAttributes.Delimiter)});
    }
    // With no columns at all, as before a dataset is assigned, the stored section is kept instead
    // of being emptied.
    if (lineas.isEmpty())
        return false;
    // The file holds the layouts of every other grid: one that is there but cannot be read is
    // left alone (IniFile refuses to save over it), and nothing else is lost.
    IniFile ini(info.absoluteFilePath());
    ini.load();
    const QString seccion = seccionIni();
    // The section is erased first, so that columns no longer shown do not survive and the line
    // order is that of the grid.
    ini.eraseSection(seccion);
    for (const auto &[clave, valor] : std::as_const(lineas))
        ini.writeString(seccion, clave, valor);
    if (!ini.save()) {
        const QString fallo = QStringLiteral("No se pudo guardar la disposición de la rejilla en %1: %2")
                                  .arg(info.absoluteFilePath(), ini.errorString());
        registro::escribir(fallo);
        // The same failure is shown once, not at each loss of focus; the log gets it each time. A
        // successful save clears the memory, so a later failure is told again.
        if (!m_destruyendo && fallo != m_ultimoFallo) {
            m_ultimoFallo = fallo;
            avisar(fallo);
        }
        return false;
    }
    m_ultimoFallo.clear();
    return true;
}

// Replaces the columns with those stored in the file. Either the whole section is understood and
// applied, or the grid keeps what it had; an empty or missing section returns false without a
// message.
bool TqnDBGrid::LoadFromIniFile()
{
    const QStringList recordada = Selected;
    IniFile ini(IniAttributes.FileName);
    ini.load();
    const QList<IniEntry> lineas = ini.entries(seccionLectura(ini));
    if (lineas.isEmpty())
        return false;
    QStringList nueva;
    for (const IniEntry &l : lineas) {
        const std::optional<QString> e = listacolumnas::entradaDeIni(l.key, l.value, IniAttributes.Delimiter);
        // One line without the delimiter rejects the whole section, so a half-read layout cannot
        // take effect.
        if (!e) {
            avisar(QStringLiteral("Key Delimiter Not Found"));
            Selected = recordada;
            return false;
        }
        nueva.append(*e);
    }
    // Columns the grid has but the file does not know, such as those added to the program since
    // the last save, go to the end. Without this they would vanish for users with an older layout.
    if (IniAttributes.CheckNewFields) {
        for (const QString &e : recordada) {
            if (listacolumnas::buscarCampo(nueva, listacolumnas::campo(e)) < 0)
                nueva.append(e);
        }
    }
    Selected = nueva;
    ApplySelected();
    return true;
}

QString TqnDBGrid::carpetaRejillas()
{
    return g_carpetaRejillas.isEmpty() ? registro::carpetaDatos() : g_carpetaRejillas;
}

void TqnDBGrid::setCarpetaRejillas(const QString &carpeta) { g_carpetaRejillas = carpeta; }

// One file serves all grids, each with a section of its own.
QString TqnDBGrid::ficheroRejillas() { return QDir(carpetaRejillas()).filePath(QStringLiteral("Rejillas.ini")); }

// Copies the column list once, at the first call, and keeps it as the design list. It has to run
// while Selected still holds the program's own columns, before a stored layout or the user changes
// them.
void TqnDBGrid::CargarListaInicial()
{
    if (!m_primeraVez)
        return;
    IniAttributes.CheckNewFields = true;
    m_listaInicial = std::make_unique<QStringList>(Selected);
    m_primeraVez = false;
}

// Shows a subset of the design columns. The numbers in columnas are positions in the design list,
// not in what is shown now, so switching from one view to another loses no column.
void TqnDBGrid::CambioVisor(int visor, const QSet<int> &columnas)
{
    CargarListaInicial();
    DataSet *ds = dataSet();
    // Controls stay disabled during the change, and both ways out of the try enable them again,
    // since an unmatched disableControls would leave the dataset's views frozen.
    if (ds)
        ds->disableControls();
    try {
        QStringList nueva;
        // The design order is kept whatever the set contains: {0, 2} of A, B, C gives A, C.
        // Positions beyond the list have no effect.
        for (int i = 0; i < m_listaInicial->size(); ++i) {
            if (columnas.contains(i))
                nueva.append(m_listaInicial->at(i));
        }
        Selected = nueva;
        ApplySelected();
    } catch (...) {
        if (ds)
            ds->enableControls();
        throw;
    }
    if (ds)
        ds->enableControls();
    // Set once the new columns are in place, so after an exception the former view number remains.
    Visor = visor;
}

// Gives a new title to the first entry with exactly this field name, case included, unlike
// buscarCampo. Without a match nothing is changed or saved.
void TqnDBGrid::CambiarDisplayLabel(const QString &Columna, const QString &NuevoDisplayLabel)
{
    for (int i = 0; i < Selected.size(); ++i) {
        if (listacolumnas::campo(Selected[i]) != Columna)
            continue;
        Selected[i] = listacolumnas::cambiarTitulo(Selected[i], NuevoDisplayLabel);
        ApplySelected();
        // When layouts are saved, the new title is recorded in the design list and in the file as
        // well, so going back to the design does not undo it.
        if (GuardarColumnas) {
            if (m_listaInicial && i < m_listaInicial->size())
                (*m_listaInicial)[i] = Selected[i];
            GuardarListaColumnas();
        }
        return;
    }
}

void TqnDBGrid::GuardarListaColumnas()
{
    // From here on the layout store counts as used, and the destructor will write the layout once
    // more.
    IniAttributes.Enabled = true;
    IniAttributes.FileName = ficheroRejillas();
    // An empty name makes seccionIni derive the section from the form and the grid.
    IniAttributes.SectionName.clear();
    SaveToIniFile();
}

void TqnDBGrid::CargarListaColumnas()
{
    DataSet *ds = dataSet();
    if (!ds || !ds->isActive()) {
        // Without an open dataset the columns cannot be checked. Switching the store off also
        // keeps the destructor from writing a layout that was not loaded.
        IniAttributes.Enabled = false;
        return;
    }
    IniAttributes.Enabled = true;
    IniAttributes.FileName = ficheroRejillas();
    IniAttributes.SectionName.clear();
    // A layout saved for other columns than the grid shows now (another view of the same grid,
    // saved under its section while that view was shown) is not loaded: the grid never swaps the
    // columns the program put in it for those of another view.
    IniFile ini(IniAttributes.FileName);
    ini.load();
    const QStringList actuales = Selected;
    for (const QString &clave : ini.keys(seccionLectura(ini))) {
        // Stored names are checked against the current columns, or against the dataset's fields
        // when the grid shows those or has no list. A dataset without fields accepts any name, as
        // there is nothing to compare with.
        const bool conocida = !UseTFields && !actuales.isEmpty() ? listacolumnas::buscarCampo(actuales, clave) >= 0
                                                                  : !ds->fieldCount() || ds->findField(clave);
        if (!conocida)
            return;
    }
    LoadFromIniFile();
}

void TqnDBGrid::Comprobar_rejillas()
{
    DataSet *ds = dataSet();
    if (!ds || !ds->isActive())
        return;
    IniFile ini(ficheroRejillas());
    ini.load();
    // When the stored layout has a different number of columns it is overwritten with the present
    // ones, so the load that follows in focusInEvent finds a matching section. An equal number of
    // other columns is left to the check in CargarListaColumnas.
    if (ini.keys(seccionLectura(ini)).size() != Selected.size())
        GuardarListaColumnas();
}

// --- Focus ---------------------------------------------------------------------------------------

void TqnDBGrid::focusInEvent(QFocusEvent *event)
{
    // Coming back to the window or closing a popup is not an entry: m_dentro is still set then,
    // and loading again would discard changes not yet saved.
    const bool entra = !m_dentro && event->reason() != Qt::ActiveWindowFocusReason
                       && event->reason() != Qt::PopupFocusReason;
    if (entra) {
        m_dentro = true;
        if (GuardarColumnas) {
            // The check goes before the load, since it may rewrite the section that is about to be
            // read.
            if (FiltrarRejillas)
                Comprobar_rejillas();
            CargarListaColumnas();
        }
    }
    QTableView::focusInEvent(event);
}

void TqnDBGrid::focusOutEvent(QFocusEvent *event)
{
    QWidget *nuevo = QApplication::focusWidget();
    // The cell editor is part of the grid; a window losing activation is no exit either.
    const bool sale = m_dentro && !(nuevo && isAncestorOf(nuevo)) && event->reason() != Qt::ActiveWindowFocusReason
                      && event->reason() != Qt::PopupFocusReason;
    if (sale) {
        // Cleared on a real exit alone, so focus returning from the cell editor does not load the
        // layout again.
        m_dentro = false;
        if (GuardarColumnas)
            GuardarListaColumnas();
    }
    QTableView::focusOutEvent(event);
}

// --- Keys ----------------------------------------------------------------------------------------

bool TqnDBGrid::pasarAlBase(QKeyEvent *event)
{
    // The handler may set the key to 0 to keep it for itself. True tells the caller that the base
    // grid must not see the event.
    if (OnKeyDown) {
        int key = event->key();
        OnKeyDown(key, event->modifiers());
        if (key == 0)
            return true;
    }
    return false;
}

// Moves the current cell sideways by the order on screen, so dragged columns are visited as the
// user sees them. Past either end logicalIndex gives -1 and the cell stays.
void TqnDBGrid::moverColumna(int paso)
{
    const QModelIndex actual = currentIndex();
    QHeaderView *h = horizontalHeader();
    // Without a current cell visualIndex gives -1, so a step of 1 reaches the first column.
    const int visual = h->visualIndex(actual.column()) + paso;
    const int logica = h->logicalIndex(visual);
    if (logica < 0)
        return;
    setCurrentIndex(m_modelo->index(std::max(0, actual.row()), logica));
}

// Sorts each key into one of three ways: moved by the grid itself, withheld, or passed to the
// base. The EnterToTab cases come first, so they take precedence over the general handling of the
// same keys further down.
void TqnDBGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int columnas = m_modelo->columnCount();
    const int visual = currentIndex().isValid() ? horizontalHeader()->visualIndex(currentIndex().column()) : 0;

    auto retener = [&] {
        // Withheld from the base grid: the grid's own key event still hears it.
        if (OnKeyDown) {
            int k = key;
            OnKeyDown(k, event->modifiers());
        }
        event->accept();
    };

    if (EnterToTab && ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) && !shift)) {
        // At the last column the next step would leave the row. With MoveByRow off the key is
        // withheld and the cell stays; with it on, the base gets a Tab and wraps to the next row.
        if (visual >= columnas - 1) {
            if (!MoveByRow)
                return retener();
            if (pasarAlBase(event))
                return event->accept();
            // Under Enter-as-Tab the base treats Enter as Tab: on to the next row.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QTableView::keyPressEvent(&tab);
            // The base judged the substitute event, so its verdict is copied to the real one;
            // otherwise a key it did not use would not reach the parent.
            event->setAccepted(tab.isAccepted());
            return;
        }
        moverColumna(1);
        return event->accept();
    }
    // The mirror case: back one column, and at the first one either withheld or left to the base.
    // Shift with Tab may arrive as Backtab or as Tab with the modifier, so both are tested.
    if (EnterToTab && (key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift))) {
        if (visual > 0) {
            moverColumna(-1);
            return event->accept();
        }
        if (!MoveByRow)
            return retener();
        if (pasarAlBase(event))
            return event->accept();
        QTableView::keyPressEvent(event);
        return;
    }
    // With MoveByRow off under EnterToTab the user stays in the row, so the keys that change rows
    // are withheld as well.
    if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down) && !MoveByRow
        && EnterToTab)
        return retener();
    if (pasarAlBase(event))
        return event->accept();
    if ((key == Qt::Key_End || key == Qt::Key_Home) && (event->modifiers() & Qt::ControlModifier)) {
        // The ends of the dataset, not of the rows revealed so far.
        if (DataSet *ds = dataSet(); ds && ds->isActive()) {
            // The dataset moves first and the view follows through its currentChanged signal and
            // sincronizarFila.
            key == Qt::Key_End ? ds->last() : ds->first();
            return event->accept();
        }
    }
    if (cambiarSeparador(event, nullptr))
        return;
    QTableView::keyPressEvent(event);
}

bool TqnDBGrid::esColumnaFlotante(int columna) const
{
    Field *f = campoColumna(columna);
    return f && f->dataType() == data::FieldType::Float;
}

// Lets either "." or "," type the decimal separator in a float column. With "," configured, the
// "." of the number pad gives "12,5". True means the key was replaced and dealt with.
bool TqnDBGrid::cambiarSeparador(QKeyEvent *event, QObject *destino)
{
    const QString t = event->text();
    if (t != QLatin1String(".") && t != QLatin1String(","))
        return false;
    if (!currentIndex().isValid() || !esColumnaFlotante(currentIndex().column()))
        return false;
    const QChar sep = text::formatSettings().decimalSeparator;
    // The right character goes on as an ordinary key. This also ends the loop: the replacement
    // sent to an editor passes through eventFilter again and is let through here.
    if (t[0] == sep)
        return false;
    // A separator other than comma or point has no key code here, but the event's text carries it.
    const int tecla = sep == u',' ? Qt::Key_Comma : (sep == u'.' ? Qt::Key_Period : 0);
    QKeyEvent cambiado(event->type(), tecla, event->modifiers(), QString(sep));
    // With an editor open the replacement goes to that editor; otherwise it goes to the base grid,
    // which may open an editor with it.
    if (destino)
        QCoreApplication::sendEvent(destino, &cambiado);
    else
        QTableView::keyPressEvent(&cambiado);
    event->accept();
    return true;
}

bool TqnDBGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The filter acts on widgets inside the grid, such as cell editors, and ignores the grid's own
    // keys, which keyPressEvent handles.
    if (event->type() == QEvent::KeyPress && watched != this && qobject_cast<QWidget *>(watched)
        && isAncestorOf(static_cast<QWidget *>(watched))) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (cambiarSeparador(k, watched))
            return true;
        const int key = k->key();
        if (EnterToTab && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Enter in the cell editor ends the edit and moves on as Tab does.
            QWidget *editor = static_cast<QWidget *>(watched);
            // The value is committed while the editor still exists, then the editor is closed and
            // the grid takes the focus. After that the copied key runs through keyPressEvent and
            // moves on by the same rules as in the grid.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            setFocus(Qt::OtherFocusReason);
            QKeyEvent copia(QEvent::KeyPress, key, k->modifiers());
            keyPressEvent(&copia);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

bool TqnDBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Enter would otherwise count as "any key" and open an editor in the cell. The other
        // triggers are not affected.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return false;
    }
    return QTableView::edit(index, trigger, event);
}

// --- Rows and columns ------------------------------------------------------------------------------

void TqnDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // A change made by sincronizarFila comes from the dataset and must not be sent back to it. A
    // move within the same row does not concern the dataset either.
    if (m_sincronizando || !current.isValid() || current.row() == previous.row())
        return;
    DataSet *ds = dataSet();
    if (!ds || !ds->isActive() || ds->currentDisplayRow() == current.row())
        return;
    // The panel was opened for the row now being left.
    plegar();
    try {
        ds->moveToDisplayRow(current.row());
    } catch (...) {
        // A pending edit the dataset refuses to post keeps the row; the user is told why.
        MostrarAviso(TextoExcepcion(std::current_exception()));
        // The view is already on the new row while the dataset stayed behind. The correction is
        // queued so that it does not change the current cell in the middle of this very change.
        QMetaObject::invokeMethod(this, [this] { sincronizarFila(); }, Qt::QueuedConnection);
    }
}

int TqnDBGrid::columnaEnVista() const
{
    const QHeaderView *h = horizontalHeader();
    // With columns 100 pixels wide and an offset of 40, column 0 lies at the edge but starts at
    // -40, so column 1 at 60 is the answer.
    const int alBorde = h->visualIndexAt(0);
    // The column under the left edge, or the next one shown when the edge cuts it; the one under
    // the edge when none is wholly in sight.
    for (int v = alBorde; v >= 0 && v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!h->isSectionHidden(c) && h->sectionViewportPosition(c) >= 0)
            return c;
    }
    return alBorde >= 0 ? h->logicalIndex(alBorde) : -1;
}

// Brings the view to the dataset's current row, the opposite direction to currentChanged. The
// column is kept, and nothing happens if the row is already right.
void TqnDBGrid::sincronizarFila()
{
    DataSet *ds = dataSet();
    if (!ds || !ds->isActive() || m_aplicando)
        return;
    const int fila = ds->currentDisplayRow();
    // The dataset's row can lie outside the rows the model has at the moment; there is then no
    // cell to go to.
    if (fila < 0 || fila >= m_modelo->rowCount())
        return;
    if (currentIndex().row() == fila && currentIndex().isValid())
        return;
    // Without a current cell yet, the row's cell in the leftmost column wholly in sight: following the
    // dataset's row never scrolls the grid sideways (a grid scrolled to its last columns and
    // entered by a click on a title there would scroll back under the mouse, and the click would
    // land on another title).
    int columna = currentIndex().isValid() ? currentIndex().column() : columnaEnVista();
    if (columna < 0)
        columna = 0;
    // Tells currentChanged that this move comes from the dataset, so it does not try to move the
    // dataset in turn.
    m_sincronizando = true;
    // The column is limited to the existing ones, since the list may have become shorter; with no
    // columns the index is simply invalid.
    setCurrentIndex(m_modelo->index(fila, std::min(columna, std::max(0, m_modelo->columnCount() - 1))));
    m_sincronizando = false;
}

void TqnDBGrid::columnaMovida(int, int, int)
{
    if (m_aplicando || UseTFields)
        return;
    // The new order goes into the column list; the sections are laid out again from it.
    QStringList nueva;
    QHeaderView *h = horizontalHeader();
    // Reads the old entries in their new order on screen. Dragging C to the front of A, B, C gives
    // the sections 2, 0, 1 and the list C, A, B.
    for (int v = 0; v < h->count(); ++v)
        nueva.append(Selected.value(h->logicalIndex(v)));
    Selected = nueva;
    // Delayed until the header has finished the move it is reporting, because ApplySelected moves
    // sections itself.
    QTimer::singleShot(0, this, [this] { ApplySelected(); });
}

void TqnDBGrid::columnaRedimensionada(int logica, int, int despues)
{
    m_pie->update();
    if (m_aplicando || UseTFields || logica >= Selected.size())
        return;
    // At least 1, as it is a divisor below.
    const int cw = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
    // The reverse of anchoPixeles, rounded to the nearest character. With digits of 7 pixels and a
    // margin of 7, a section of 80 gives (80 - 7 + 3) / 7 = 10, and one of 81 gives 11.
    Selected[logica] = listacolumnas::conAncho(Selected[logica], std::max(1, (despues - margenCelda(this) + cw / 2) / cw));
}

void TqnDBGrid::tituloPulsado(int columna)
{
    if (!TitleButtons)
        return;
    Field *f = campoColumna(columna);
    const QString nombre = f ? f->fieldName() : listacolumnas::campo(Selected.value(columna));
    // The handler, if set, runs before the signal, and both receive the field name, not the column
    // number, which changes when columns are moved.
    if (OnTitleButtonClick)
        OnTitleButtonClick(nombre);
    emit TitleButtonClick(nombre);
}

// --- Footer --------------------------------------------------------------------------------------

void TqnDBGrid::setMostrarPie(bool mostrar)
{
    m_mostrarPie = mostrar;
    m_pie->setVisible(mostrar);
    // Showing or hiding the footer changes the room left for the rows, so the layout is worked out
    // again.
    updateGeometries();
}

void TqnDBGrid::setAltoPie(int alto)
{
    m_altoPie = alto;
    updateGeometries();
}

void TqnDBGrid::setFooterValue(const QString &campo, const QString &texto)
{
    // Stored by field name in capitals, the form in which the footer looks it up. A text for a
    // column not shown is kept and appears if the column comes back.
    m_pies.insert(campo.toUpper(), texto);
    m_pie->update();
}

QString TqnDBGrid::footerValue(const QString &campo) const { return m_pies.value(campo.toUpper()); }

void TqnDBGrid::limpiarPies()
{
    m_pies.clear();
    m_pie->update();
}

// Takes footer texts from the current record of a totals dataset. A closed dataset changes
// nothing, so earlier texts remain.
void TqnDBGrid::RellenarPies(DataSet &totales, const QList<QPair<QString, QString>> &pares)
{
    if (!totales.isActive())
        return;
    // Without pairs, each column takes the total of the same name; columns without one keep the
    // text they had.
    if (pares.isEmpty()) {
        for (int c = 0; c < m_modelo->columnCount(); ++c) {
            Field *col = campoColumna(c);
            if (!col)
                continue;
            if (Field *t = totales.findField(col->fieldName()))
                setFooterValue(col->fieldName(), t->displayText());
        }
        return;
    }
    // A pair names the grid column first and the totals field second, for totals whose field name
    // differs from the column's.
    for (const auto &[columna, campo] : pares) {
        if (Field *t = totales.findField(campo))
            setFooterValue(columna, t->displayText());
    }
}

void TqnDBGrid::ActualizarPies()
{
    if (OnUpdateFooter)
        OnUpdateFooter(*this);
    m_pie->update();
}

// Places the footer, the row bar and the fixed view after the base has laid out the table. The
// order matters: each part is placed from the viewport that results from the one before.
void TqnDBGrid::updateGeometries()
{
    // Changing the viewport margins below resizes the viewport, which leads back here.
    if (m_geometria)
        return;
    m_geometria = true;
    QTableView::updateGeometries();
    if (m_mostrarPie) {
        // Room for the footer under the rows; the row range is reckoned on the smaller viewport.
        const QMargins m = viewportMargins();
        // The base call sets the margins for the titles without knowing of the footer, so its
        // height is added at the bottom after each such call.
        setViewportMargins(m.left(), m.top(), m.right(), m_altoPie);
        const QRect vp = viewport()->geometry();
        m_pie->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), m_altoPie);
        // The row titles end where the rows do, above the footer.
        QHeaderView *vh = verticalHeader();
        if (!vh->isHidden())
            vh->setGeometry(vp.left() - vh->width(), vp.top(), vh->width(), vp.height());
        const int alto = verticalHeader()->defaultSectionSize();
        const int filas = m_modelo->rowCount();
        if (verticalScrollMode() == ScrollPerItem && alto > 0) {
            // Rows wholly in sight, at least 1. A viewport of 200 pixels with rows of 21 holds 9,
            // so 50 rows give the bar a range from 0 to 41.
            const int caben = std::max(1, std::min(filas, viewport()->height() / alto));
            verticalScrollBar()->setRange(0, std::max(0, filas - caben));
            verticalScrollBar()->setPageStep(caben);
            // The rows shown follow the bar even when the range change kept its value. Rows that
            // all fit start at the top.
            if (filas > caben && verticalScrollBar()->value() == verticalScrollBar()->maximum())
                verticalHeader()->setOffsetToLastSection();
            else
                verticalHeader()->setOffsetToSectionPosition(verticalScrollBar()->value());
        }
        m_pie->update();
    }
    // Done while m_geometria is still set, so size changes of the fixed view cannot start another
    // round.
    sincronizarVistaFija();
    m_geometria = false;
}

// --- Look ----------------------------------------------------------------------------------------

void TqnDBGrid::setTitleColor(wincolor::TColor color)
{
    // The colour is set twice because titles are painted in two ways: colorTitulo reads the
    // palette when the header paints for itself, while the style uses the style sheet. The sheet's
    // padding of 2 and border of 1 are what kMargenTitulo counts.
    QPalette p = horizontalHeader()->palette();
    p.setColor(QPalette::Button, wincolor::toQColor(color));
    p.setColor(QPalette::Window, wincolor::toQColor(color));
    horizontalHeader()->setPalette(p);
    horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; padding: 2px;"
                                                     " border: 1px solid #a0a0a0; }")
                                          .arg(wincolor::toQColor(color).name()));
}

void TqnDBGrid::setFooterColor(wincolor::TColor color)
{
    // Until a colour is set here the stored one is invalid, and the footer uses the palette's
    // button colour.
    m_colorPie = wincolor::toQColor(color);
    m_pie->update();
}

void TqnDBGrid::setFooterCellColor(wincolor::TColor color)
{
    m_colorCeldaPie = wincolor::toQColor(color);
    m_pie->update();
}

void TqnDBGrid::setAlternatingRowColor(wincolor::TColor color)
{
    // The optional is emptied instead of storing this value as a colour, and colores then leaves
    // the background to the view.
    if (color == kNinguno)
        m_colorAlterno.reset();
    else
        m_colorAlterno = wincolor::toQColor(color);
    viewport()->update();
}

void TqnDBGrid::setActiveRowColors(wincolor::TColor fondo, wincolor::TColor texto)
{
    QPalette p = palette();
    // Both groups are set, so the current row keeps its colours when the window is not the active
    // one.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, wincolor::toQColor(fondo));
        p.setColor(g, QPalette::HighlightedText, wincolor::toQColor(texto));
    }
    setPalette(p);
}

void TqnDBGrid::setRowSelect(bool filas)
{
    setSelectionBehavior(filas ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

// For use from OnDrawColumnCell: paints a cell in the ordinary way into the given rectangle, and
// the handler can add to it.
void TqnDBGrid::DefaultDrawColumnCell(QPainter &painter, const QRect &rect, int columna, Field *, bool seleccionada)
{
    QStyleOptionViewItem opcion;
    initViewItemOption(&opcion);
    opcion.rect = rect;
    if (seleccionada)
        opcion.state |= QStyle::State_Selected;
    const QModelIndex celda = indexAt(rect.center());
    // The row is found from the middle of the rectangle. If no cell lies there, the current row is
    // used, or row 0 without one.
    const QModelIndex i = m_modelo->index(celda.isValid() ? celda.row() : std::max(0, currentIndex().row()), columna);
    // The qualified call skips DelegadoRejilla::paint on purpose: that one calls OnDrawColumnCell,
    // which would call this method again without end.
    static_cast<QStyledItemDelegate *>(itemDelegate())->QStyledItemDelegate::paint(&painter, opcion, i);
}

// --- Expand button -------------------------------------------------------------------------------

void TqnDBGrid::setBotonExpandir(const QString &campo, QWidget *panel, std::function<void()> antes,
                                 std::function<void()> despues)
{
    m_campoExpandir = campo;
    m_panel = panel;
    m_antesExpandir = std::move(antes);
    m_despuesPlegar = std::move(despues);
    if (m_panel) {
        // As a child of the viewport the panel uses the same coordinates as the cells, and Qt
        // deletes it with the viewport. A null panel is allowed; then just the two callbacks run.
        m_panel->setParent(viewport());
        m_panel->hide();
    }
}

bool TqnDBGrid::expandido() const { return m_filaExpandida >= 0; }

// Opens the panel under the current row. It does nothing without a row, when that row is already
// open, or when the button's field is not among the columns.
void TqnDBGrid::expandir()
{
    DataSet *ds = dataSet();
    const int fila = ds && ds->isActive() && !ds->isEmpty() ? ds->currentDisplayRow() : -1;
    if (m_campoExpandir.isEmpty() || fila < 0 || m_filaExpandida == fila || rectBotonExpandir(fila).isNull())
        return;
    // Runs before the panel is measured and shown, so the callback can fill it first.
    if (m_antesExpandir)
        m_antesExpandir();
    m_filaExpandida = fila;
    colocarPanel();
    viewport()->update();
}

void TqnDBGrid::plegar()
{
    // Callers need not test whether a row is open.
    if (m_filaExpandida < 0)
        return;
    // Reset before the callback, so a callback that calls plegar or asks expandido finds the row
    // already closed.
    m_filaExpandida = -1;
    if (m_panel)
        m_panel->hide();
    if (m_despuesPlegar)
        m_despuesPlegar();
    viewport()->update();
}

// Finds the button's square at the right end of its field's cell. An empty rectangle means that
// the field is not shown as a column, which expandir relies on.
QRect TqnDBGrid::rectBotonExpandir(int fila) const
{
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        Field *f = campoColumna(c);
        if (f && f->fieldName().compare(m_campoExpandir, Qt::CaseInsensitive) == 0) {
            const QRect celda = visualRect(m_modelo->index(fila, c));
            // At most 13 pixels, less in low rows. In a cell 21 high whose right edge is 199 the
            // square starts at x = 199 - 13 - 2 = 184, 4 pixels below the top.
            const int lado = std::min(celda.height() - 4, 13);
            return QRect(celda.right() - lado - 2, celda.top() + (celda.height() - lado) / 2, lado, lado);
        }
    }
    return {};
}

void TqnDBGrid::colocarPanel()
{
    if (!m_panel || m_filaExpandida < 0)
        return;
    const QRect b = rectBotonExpandir(m_filaExpandida);
    // The size is settled first, because the position below depends on the width.
    m_panel->adjustSize();
    const int bajoCelda = rowViewportPosition(m_filaExpandida) + rowHeight(m_filaExpandida);
    // Lined up with the button's right edge and placed just under the row. A panel wider than the
    // room to its left starts at 0, so its left part is not cut off.
    m_panel->move(std::max(0, b.right() - m_panel->width()), bajoCelda + 1);
    m_panel->show();
    m_panel->raise();
}

void TqnDBGrid::mousePressEvent(QMouseEvent *event)
{
    if (!m_campoExpandir.isEmpty()) {
        DataSet *ds = dataSet();
        const int fila = ds && ds->isActive() ? ds->currentDisplayRow() : -1;
        // Just the current row has a button; a press at the same place in another row selects that
        // row as usual.
        if (fila >= 0 && rectBotonExpandir(fila).contains(event->position().toPoint())) {
            if (m_filaExpandida == fila) {
                plegar();
            } else {
                // The same steps as expandir, with the callback before the panel is measured and
                // shown.
                if (m_antesExpandir)
                    m_antesExpandir();
                m_filaExpandida = fila;
                colocarPanel();
                viewport()->update();
            }
            // The press ends here and does not reach the base, so it neither changes the selection
            // nor opens an editor.
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

// --- Fixed columns, title lines and grouped rows --------------------------------------------------

void TqnDBGrid::setColumnasFijas(int columnas)
{
    // Negative numbers count as none. 0 removes the second view and goes back to scrolling by
    // whole columns.
    m_columnasFijas = std::max(0, columnas);
    if (m_columnasFijas == 0) {
        delete m_fija;
        m_fija = nullptr;
        setHorizontalScrollMode(ScrollPerItem);
        m_pie->update();
        return;
    }
    if (!m_fija) {
        auto *vista = new VistaFija(this);
        m_fija = vista;
        // The view is the context of these connections, so they end by themselves when it is
        // deleted.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, vista, [vista] { vista->seguirGrid(); });
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, vista, [vista] { vista->seguirGrid(); });
        // After the view's own handling of a new column list, which shows every column again.
        connect(m_modelo.get(), &QAbstractItemModel::modelReset, vista, [this] { sincronizarVistaFija(); });
        connect(horizontalHeader(), &QHeaderView::sectionResized, vista, [this] { sincronizarVistaFija(); });
        connect(horizontalHeader(), &QHeaderView::geometriesChanged, vista, [this] { colocarVistaFija(); });
    }
    // Sideways by the pixel: the columns pass under the fixed ones without a gap or a cut.
    setHorizontalScrollMode(ScrollPerPixel);
    sincronizarVistaFija();
    m_fija->show();
}

// Null while no columns are fixed.
QTableView *TqnDBGrid::vistaFija() const { return m_fija; }

int TqnDBGrid::anchoFijo() const
{
    if (!m_fija)
        return 0;
    const QHeaderView *h = horizontalHeader();
    int ancho = 0;
    // The first places on screen are counted. A hidden column takes up a place but adds no width:
    // with two fixed columns of 80 and 120 the result is 200, and 80 if the second is hidden.
    for (int v = 0; v < std::min(m_columnasFijas, h->count()); ++v) {
        const int l = h->logicalIndex(v);
        if (!h->isSectionHidden(l))
            ancho += h->sectionSize(l);
    }
    return ancho;
}

// Makes the fixed view a copy of the grid's first columns: same order, widths and look, with the
// rest hidden. It can be called after any change, as each setting starts from the grid's state.
void TqnDBGrid::sincronizarVistaFija()
{
    if (!m_fija)
        return;
    QHeaderView *h = horizontalHeader();
    QHeaderView *hf = m_fija->horizontalHeader();
    {
        // Without the blocker, resizing a section here would be reported as a user's change and
        // passed back to the grid.
        const QSignalBlocker bloqueo(hf);
        // Order comes first. Going from left to right, each section is moved into its final place
        // and is not disturbed by later moves.
        for (int v = 0; v < h->count() && v < hf->count(); ++v) {
            const int l = h->logicalIndex(v);
            if (hf->visualIndex(l) != v)
                hf->moveSection(hf->visualIndex(l), v);
        }
        for (int c = 0; c < h->count() && c < hf->count(); ++c) {
            const bool fija = h->visualIndex(c) < m_columnasFijas && !h->isSectionHidden(c);
            // A section is wrong when hidden and fixed are both true or both false; just those are
            // switched.
            if (hf->isSectionHidden(c) == fija)
                hf->setSectionHidden(c, !fija);
            // Widths are compared after the section has been shown, as a hidden one reports 0.
            if (fija && hf->sectionSize(c) != h->sectionSize(c))
                hf->resizeSection(c, h->sectionSize(c));
        }
    }
    // The same look: titles, rows, lines and selection.
    if (hf->styleSheet() != h->styleSheet())
        hf->setStyleSheet(h->styleSheet());
    if (hf->palette() != h->palette())
        hf->setPalette(h->palette());
    if (hf->font() != h->font())
        hf->setFont(h->font());
    if (m_fija->verticalHeader()->defaultSectionSize() != verticalHeader()->defaultSectionSize())
        m_fija->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_fija->setShowGrid(showGrid());
    m_fija->setGridStyle(gridStyle());
    m_fija->setWordWrap(wordWrap());
    m_fija->setSelectionBehavior(selectionBehavior());
    m_fija->setSelectionMode(selectionMode());
    // Placed last, because the width of the overlay depends on the sizes above.
    colocarVistaFija();
    hf->viewport()->update();
    m_fija->viewport()->update();
}

// Lays the second view over the grid's left edge, titles included, and keeps it above the grid's
// own viewport.
void TqnDBGrid::colocarVistaFija()
{
    if (!m_fija)
        return;
    const QRect vp = viewport()->geometry();
    const int titulos = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    // Not wider than the viewport, so the overlay stays inside the grid when the fixed columns
    // need more room than there is.
    const int ancho = std::min(anchoFijo(), vp.width());
    m_fija->horizontalHeader()->setFixedHeight(titulos);
    m_fija->horizontalHeader()->setVisible(titulos > 0);
    // Starts above the viewport by the height of the titles: with the viewport at 38 and titles 38
    // high, the overlay begins at 0 and both title rows are level.
    const QRect lugar(vp.left(), vp.top() - titulos, ancho, vp.height() + titulos);
    if (m_fija->geometry() != lugar)
        m_fija->setGeometry(lugar);
    m_fija->setVisible(ancho > 0);
    m_fija->raise();
    static_cast<VistaFija *>(m_fija)->seguirGrid();
    m_pie->update();
}

void TqnDBGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!m_fija || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    QScrollBar *barra = horizontalScrollBar();
    // Remembered because the base knows nothing of the overlay and may scroll sideways to reveal a
    // column that is in sight already.
    const int antes = barra->value();
    QTableView::scrollTo(index, hint);
    // A fixed column is always in sight: only the rows move.
    if (horizontalHeader()->visualIndex(index.column()) < m_columnasFijas) {
        barra->setValue(antes);
        return;
    }
    // Any other column comes out from under the fixed ones.
    const int tapado = anchoFijo() - columnViewportPosition(index.column());
    if (tapado > 0)
        barra->setValue(barra->value() - tapado);
}

void TqnDBGrid::setLineasTitulo(int lineas)
{
    // At least one line. The header's minimum height follows, and the table is laid out again
    // below it.
    m_lineasTitulo = std::max(1, lineas);
    horizontalHeader()->setMinimumHeight(altoTitulos());
    updateGeometries();
}

void TqnDBGrid::setCampoAgrupado(const QString &campo)
{
    m_campoAgrupado = campo;
    viewport()->update();
    if (m_fija)
        m_fija->viewport()->update();
}

// True when a cell of the grouped column has the same text as the one above, in which case the
// model shows it empty. For Norte, Norte, Sur the second row is blank and the third is shown.
bool TqnDBGrid::repiteGrupo(const QModelIndex &celda) const
{
    // The first row has nothing above it and shows its value.
    if (m_campoAgrupado.isEmpty() || !celda.isValid() || celda.row() == 0)
        return false;
    const Field *f = campoColumna(celda.column());
    if (!f || f->fieldName().compare(m_campoAgrupado, Qt::CaseInsensitive) != 0)
        return false;
    const QModelIndex arriba = m_modelo->index(celda.row() - 1, celda.column());
    // The dataset's own texts: the grid's would be emptied by this very rule.
    const data::DataSetModel &filas = *m_modelo;
    return filas.DataSetModel::data(arriba, Qt::DisplayRole) == filas.DataSetModel::data(celda, Qt::DisplayRole);
}
