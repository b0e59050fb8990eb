/*
 * Shows a modal search list over a caller's SQL statement; the row under the cursor is the result.
 * Inicializar must run before the dialog is shown: it stores the options and splits the statement
 * and columns without querying, and the first showEvent then sizes the window and loads.
 * MostrarDatos builds and opens the list, and changes of order, search column or tariff lead to
 * it. FTextoScan is the text given to the statement, while Auxtecleado is the text used to
 * position the cursor. The query stays open after accepting, so the caller reads the row from it.
 */
#include "controls/lookup/tqnscan.h"

#include "controls/grid/tqndbgrid.h"
#include "core/components/tqnibquery.h"
#include "core/data/mensajesimple.h"
#include "core/mensajes/mensajes.h"
#include "platform/dataset/dataerror.h"
#include "platform/dataset/datasource.h"
#include "platform/firebird/error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kColorPaneles(0xEF, 0xEC, 0xDE); // 14609391 in the suite's BGR

//! The dataset field a column names: its part after the table reference.
QString sinReferencia(const QString &campo)
{
    // "C.NOMBRE" gives "NOMBRE", and a name without a dot comes back whole. Dataset fields are
    // looked up by this bare name.
    const int punto = int(campo.lastIndexOf(QLatin1Char('.')));
    return punto >= 0 ? campo.mid(punto + 1) : campo;
}

// The code column as wide as the longest code it lists: its width in characters is one of digits,
// and a code of letters ("CM00001") is wider than as many digits.
void ajustarColumnaCodigo(TqnDBGrid *rejilla, const QString &codigo)
{
    const QAbstractItemModel *modelo = rejilla->model();
    if (!modelo || codigo.isEmpty())
        return;
    const QFontMetrics fm(rejilla->font());
    // An item's text has the focus frame margin plus one pixel on both sides, and two pixels are
    // added to spare. With a style margin of 2 that is 2 * 3 + 2 = 8.
    const int margen = 2 * (rejilla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rejilla) + 1) + 2;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        const data::Field *f = rejilla->campoColumna(c);
        if (!f || f->fieldName().compare(codigo, Qt::CaseInsensitive) != 0)
            continue;
        int ancho = 0;
        for (int r = 0; r < modelo->rowCount(); ++r)
            ancho = std::max(ancho, fm.horizontalAdvance(modelo->index(r, c).data(Qt::DisplayRole).toString()));
        // The column is only ever widened, so a larger width from the column list is kept.
        if (ancho + margen > rejilla->columnWidth(c))
            rejilla->setColumnWidth(c, ancho + margen);
    }
}

} // namespace

TqnScan::TqnScan(QWidget *parent) : QDialog(parent)
{
    // The constructor just builds the widgets and connects them. The queries have no database or
    // statement until Inicializar and MostrarDatos provide them.
    setObjectName(QStringLiteral("qnScan"));
    setWindowTitle(QStringLiteral("Scan por Nombre"));
    // Customizing the window hints leaves a title without the system buttons, so the dialog is
    // left through its own buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(773, 366);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kColorPaneles);
    setPalette(pal);
    setAutoFillBackground(true);

    qnQueryScan = new TqnIBQuery(this);
    qnQueryScan->setObjectName(QStringLiteral("qnQueryScan"));
    qnQueryScan->bufferChunks = 100;
    qnQueryScanCount = new TqnIBQuery(this);
    qnQueryScanCount->setObjectName(QStringLiteral("qnQueryScanCount"));
    dsqScan = new data::DataSource(this);
    dsqScan->setDataSet(qnQueryScan);

    auto *raiz = new QVBoxLayout(this);
    // Top panel.
    auto *arriba = new QHBoxLayout;
    auto *cadena = new QVBoxLayout;
    cadena->addWidget(new QLabel(QStringLiteral("Cadena a Buscar"), this));
    wwIncrementalSearchScan = new QLineEdit(this);
    wwIncrementalSearchScan->setObjectName(QStringLiteral("wwIncrementalSearchScan"));
    wwIncrementalSearchScan->setToolTip(QStringLiteral("Posiciona palabra en la lista de abajo."));
    // The dialog must see the box's keys before the box does, so that Down, Enter and the function
    // keys act on the search.
    wwIncrementalSearchScan->installEventFilter(this);
    cadena->addWidget(wwIncrementalSearchScan);
    arriba->addLayout(cadena, 1);
    // Builds one order button with its caption. The pointers are taken by reference so that the
    // members passed in are filled.
    auto boton = [this, arriba](QToolButton *&b, QLabel *&l, const char *nombre, const QString &texto, short orden) {
        auto *col = new QVBoxLayout;
        b = new QToolButton(this);
        b->setObjectName(QLatin1String(nombre));
        b->setAutoRaise(true);
        l = new QLabel(texto, this);
        col->addWidget(b);
        col->addWidget(l);
        arriba->addLayout(col);
        // The order is captured by value because the helper's arguments are gone by the time the
        // button is clicked.
        connect(b, &QToolButton::clicked, this, [this, orden] { CambiarOrden(orden); });
    };
    boton(SBF2, LabelF2, "SBF2", QStringLiteral("   F2\r\nCódigo"), 0);
    boton(SBF4, LabelF4, "SBF4", QStringLiteral("    F4\r\nNombre"), 1);
    boton(SBF5, LabelF5, "SBF5", QStringLiteral("  F5\r\nScan"), 2);
    GroupBoxOtrasBusquedas = new QGroupBox(QStringLiteral("Otras Búsquedas por Scan"), this);
    ComboBoxOtrasBusquedas = new QComboBox(GroupBoxOtrasBusquedas);
    ComboBoxOtrasBusquedas->setObjectName(QStringLiteral("ComboBoxOtrasBusquedas"));
    (new QVBoxLayout(GroupBoxOtrasBusquedas))->addWidget(ComboBoxOtrasBusquedas);
    // The activated signal comes from the user's choice alone, so the index reset in ponerOrden
    // does not start another search.
    connect(ComboBoxOtrasBusquedas, &QComboBox::activated, this, &TqnScan::OtraBusqueda);
    arriba->addWidget(GroupBoxOtrasBusquedas);
    auto *opciones = new QVBoxLayout;
    CheckBoxVerDescatalogados = new QCheckBox(QStringLiteral("Ver Descatalogados"), this);
    CheckBoxVerDescatalogados->hide();
    connect(CheckBoxVerDescatalogados, &QCheckBox::toggled, this, [this] { MostrarDatos(); });
    CheckBoxDesactivarAutoscan = new QCheckBox(QStringLiteral("Desactivar autoscan"), this);
    CheckBoxDesactivarAutoscan->setToolTip(
        QStringLiteral("Desactiva la búsqueda automática de la información al teclear para bsucar."));
    connect(CheckBoxDesactivarAutoscan, &QCheckBox::clicked, this,
            [this] { AutoScan = !CheckBoxDesactivarAutoscan->isChecked(); });
    LabelAlmacen = new QLabel(QStringLiteral("Almacén: "), this);
    opciones->addWidget(CheckBoxVerDescatalogados);
    opciones->addWidget(CheckBoxDesactivarAutoscan);
    opciones->addWidget(LabelAlmacen);
    arriba->addLayout(opciones);
    RadioGroupTarifa = new QGroupBox(QStringLiteral(" Tarifa Ventas "), this);
    RadioTarifaDefecto = new QRadioButton(QStringLiteral("Defecto"), RadioGroupTarifa);
    RadioTarifaCliente = new QRadioButton(QStringLiteral("Cliente"), RadioGroupTarifa);
    auto *lt = new QVBoxLayout(RadioGroupTarifa);
    lt->addWidget(RadioTarifaDefecto);
    lt->addWidget(RadioTarifaCliente);
    // The clicked signal is not sent by setChecked, so preselecting a tariff in Inicializar runs
    // no query.
    connect(RadioTarifaDefecto, &QRadioButton::clicked, this, &TqnScan::tarifaCambiada);
    connect(RadioTarifaCliente, &QRadioButton::clicked, this, &TqnScan::tarifaCambiada);
    arriba->addWidget(RadioGroupTarifa);
    raiz->addLayout(arriba);

    // The list.
    qnDBGridScan = new TqnDBGrid(this);
    qnDBGridScan->setObjectName(QStringLiteral("qnDBGridScan"));
    qnDBGridScan->GuardarColumnas = false;
    qnDBGridScan->setRowSelect(true);
    qnDBGridScan->setToolTip(QStringLiteral("Pulse Return o Doble-click\r\npara seleccionar elemento."));
    // Marks the column the list is sorted by: dark blue text, or white where the cell is active.
    // The table reference is removed first, since grid fields carry bare names.
    qnDBGridScan->OnCalcCellColors = [this](data::Field *campo, QColor &, QColor &texto, QFont &, bool activa) {
        if (campo && !FCampoOrdenacion.isEmpty()
            && campo->fieldName().compare(sinReferencia(FCampoOrdenacion), Qt::CaseInsensitive) == 0)
            texto = activa ? QColor(Qt::white) : QColor(0, 0, 0x80);
    };
    // Double-click goes through the button, so it ends the dialog in the same way as Enter.
    connect(qnDBGridScan, &QAbstractItemView::doubleClicked, this, [this] { BotonAceptar->click(); });
    // The dialog sees the list's keys first: Enter there is "&Aceptar", not the grid's move to
    // the next column.
    qnDBGridScan->installEventFilter(this);
    raiz->addWidget(qnDBGridScan, 1);

    // Bottom panel.
    auto *abajo = new QHBoxLayout;
    BotonF6 = new QToolButton(this);
    BotonF6->setObjectName(QStringLiteral("BotonF6"));
    BotonF6->hide();
    connect(BotonF6, &QToolButton::clicked, this, &TqnScan::accionF6);
    LabelComodin = new QLabel(QStringLiteral("El carácter comodín es % (similar a *)\r\nEjemplo: %Castellana%10%ofic"), this);
    LabelNumReg = new QLabel(QStringLiteral("Nº Reg: "), this);
    LabelNumReg->setToolTip(QStringLiteral("Total de registros del scan."));
    BotonAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BotonAceptar->setToolTip(QStringLiteral("Acepta el valor de la lista."));
    BotonAceptar->setDefault(true);
    BotonCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BotonCancelar->setToolTip(QStringLiteral("Sale del Scan sin efecto."));
    // Accepting hides the dialog but does not close the query; the caller takes the row on which
    // qnQueryScan stands.
    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    abajo->addWidget(BotonF6);
    abajo->addWidget(LabelComodin, 1);
    abajo->addWidget(LabelNumReg);
    abajo->addWidget(BotonAceptar);
    abajo->addWidget(BotonCancelar);
    raiz->addLayout(abajo);

    connect(wwIncrementalSearchScan, &QLineEdit::textChanged, this, &TqnScan::textoCambiado);
}

TqnScan::~TqnScan()
{
    // The grid lets go of the data source first, so it does not follow the queries while they
    // close.
    qnDBGridScan->setDataSource(nullptr);
    qnQueryScan->close();
    qnQueryScanCount->close();
}

void TqnScan::Inicializar(bool Compras, bool Articulos, bool Clientes, bool Repetidos, bool UsarEmpresa,
                          bool UsarGrupoEmpresas, int GrupoEmpresas, short TipoOrdenacion, const QStringList &TextoSQL,
                          const QStringList &FormatoCampos, const QStringList &OrigenFormatoCampos,
                          const QString &TextoScan, const QString &CaptionVentana, data::IBDatabase *DataBase,
                          const QList<busqueda::Parametro> &Parametros, bool VerGrande, bool Funcionamiento_Grande,
                          bool ControlEnRejilla, bool ContarRegistros, bool UsarDatosAuxiliares,
                          const QString &CodTarifa, const QString &NombTarifa, const QString &CodTarifaCli,
                          const QString &NombTarifaCli, const QString &CodAlmacen, const QString &NombAlmacen,
                          int Caract_Ignorar_Codigo)
{
    // 1. Ignored leading characters of the code become single-character wildcards.
    FNumero_Caract_Ignorar_Codigo = qMax(0, Caract_Ignorar_Codigo);
    // Ignoring 2 characters with the text "45" gives "__45". With no text the result is still
    // "__", so later tests for an empty text do not apply.
    FTextoScan = QString(FNumero_Caract_Ignorar_Codigo, QLatin1Char('_')) + TextoScan;
    // 2.
    FOpciones = {};
    // The flags are rebuilt from an empty set, so nothing remains from an earlier call.
    FOpciones.setFlag(TOpcion::Es_Compras, Compras);
    FOpciones.setFlag(TOpcion::Es_Tabla_Articulos, Articulos);
    FOpciones.setFlag(TOpcion::Es_Tabla_Clientes, Clientes);
    FOpciones.setFlag(TOpcion::Incluir_Valores_Repetidos, Repetidos);
    FOpciones.setFlag(TOpcion::Filtrar_por_Empresa, UsarEmpresa);
    FOpciones.setFlag(TOpcion::Filtrar_por_Grupo_de_Empresas, UsarGrupoEmpresas);
    FTipoOrdenacion = TipoOrdenacion;
    FGrupoEmpresas = GrupoEmpresas;
    FCaptionVentana = CaptionVentana;
    FVerGrande = VerGrande;
    FFunciona_como_Grande = Funcionamiento_Grande;
    FContarRegistros = ContarRegistros;
    FUsarDatosAuxiliares = UsarDatosAuxiliares;
    FControlEnRejilla = ControlEnRejilla;
    // 3. Columns, search items and total width.
    FFormatoCamposQuery.clear();
    FTitulos.clear();
    FCamposColumnas.clear();
    ComboBoxOtrasBusquedas->clear();
    // Long adds up the column widths in characters; showEvent turns it into pixels.
    Long = 0;
    for (const QString &linea : FormatoCampos) {
        // A line has the form field@width@title, for example "CODIGO@8@Código". Missing parts come
        // back as empty strings. The grid takes the same line with tabs instead of the @ signs.
        const QStringList partes = linea.split(QLatin1Char('@'));
        FFormatoCamposQuery << QString(linea).replace(QLatin1Char('@'), QLatin1Char('\t'));
        const QString campo = partes.value(0);
        const QString titulo = partes.value(2);
        FCamposColumnas << campo;
        FTitulos << titulo;
        ComboBoxOtrasBusquedas->addItem(titulo);
        bool ok = false;
        const int ancho = partes.value(1).trimmed().toInt(&ok);
        // A column narrower than its title plus one counts as the title plus six. "Código" has 6
        // letters, so a width of 8 counts as 8 and a width of 4 as 12. A width that is not a
        // number adds nothing.
        if (ok)
            Long += ancho < titulo.size() + 1 ? int(titulo.size()) + 6 : ancho;
    }
    // 4.
    FOrigenFormatoCamposQuery.clear();
    // Without a list of origins the column names serve as origins. A list that is too short gives
    // empty entries, which OtraBusqueda replaces with the column's name.
    for (int i = 0; i < FCamposColumnas.size(); ++i)
        FOrigenFormatoCamposQuery << (OrigenFormatoCampos.isEmpty() ? FCamposColumnas[i] : OrigenFormatoCampos.value(i));
    Usar_OrigenFormatoCampos = !OrigenFormatoCampos.isEmpty();
    // 5.
    qnQueryScan->setDatabase(DataBase);
    qnQueryScanCount->setDatabase(DataBase);
    // The statement is kept in parts because MostrarDatos puts it together again for each load,
    // with the current text and order.
    const busqueda::SentenciaScan s = busqueda::SepararSentenciaScan(TextoSQL);
    OrderBy = s.orderBy;
    GroupBy = s.groupBy;
    FCampoScan = s.base;
    FParametrosQuery = Parametros;
    // 6.
    busqueda::TablaYReferencia(FCampoScan, FTabla, FAbreviaturaTabla);
    // These two columns decide the sorting: ponerOrden picks the code column for order 0 and the
    // name column for the others.
    FScanCampoCodigo = busqueda::ColumnaCodigo(FCampoScan);
    FScanCampoNombre = busqueda::ColumnaNombre(FCampoScan);
    // 7.
    LabelF2->setText(QStringLiteral("   F2\r\n") + FTitulos.value(0).left(7));
    LabelF4->setText(QStringLiteral("   F4\r\n") + FTitulos.value(1).left(7));
    // 8. Size.
    if (VerGrande) {
        resize(614, height());
        GroupBoxOtrasBusquedas->show();
        LabelComodin->show();
        Auxtecleado.clear();
    } else {
        resize(400, height());
        GroupBoxOtrasBusquedas->hide();
        LabelComodin->hide();
        if (!Funcionamiento_Grande) {
            // In the small dialog the text is moved out of the statement: the first load runs with
            // an empty text, and the typed one then positions the cursor. Funcionamiento_Grande
            // keeps the text in the statement instead.
            Auxtecleado = FTextoScan;
            FTextoScan.clear();
        } else {
            Auxtecleado.clear();
        }
        // Signals are blocked because textoCambiado would otherwise store the emptied text over
        // the Auxtecleado just set.
        const QSignalBlocker b(wwIncrementalSearchScan);
        wwIncrementalSearchScan->clear();
    }
    // 10. Auxiliary data.
    if (!UsarDatosAuxiliares) {
        // Hiding the tariff box also matters for the size: showEvent uses a larger minimum width
        // when the box is there.
        RadioGroupTarifa->hide();
        LabelAlmacen->hide();
        FCodTarifa.clear();
        FCodTarifaCli.clear();
    } else {
        LabelAlmacen->setText(QStringLiteral("Almacén: ") + CodAlmacen + QLatin1Char(' ') + NombAlmacen);
        RadioTarifaDefecto->setText(QStringLiteral("   Defecto ") + CodTarifa + QLatin1Char(' ') + NombTarifa);
        RadioTarifaCliente->setText(QStringLiteral("   Cliente   ") + CodTarifaCli + QLatin1Char(' ') + NombTarifaCli);
        RadioTarifaDefecto->setChecked(true);
        FCodTarifa = CodTarifa;
        FCodTarifaCli = CodTarifaCli;
    }
}

void TqnScan::ponerOrden(short orden)
{
    FTipoOrdenacion = orden;
    static const char *textos[] = {"Código", "Nombre", "Scan por Nombre"};
    static const char *captions[] = {" Búsqueda por Código de ", " Búsqueda por Nombre de ", " Scan por Nombre de "};
    // The clamp protects the two text tables; FTipoOrdenacion keeps the value as given.
    const int i = qBound(0, int(orden), 2);
    // No item is selected, and the placeholder names the order instead, so that choosing an entry
    // afterwards stands for a search by that column.
    ComboBoxOtrasBusquedas->setCurrentIndex(-1);
    ComboBoxOtrasBusquedas->setPlaceholderText(QString::fromUtf8(textos[i]));
    setWindowTitle(FCaptionVentana + QString::fromUtf8(captions[i]) + FTabla);
    // Orders 1 and 2 both sort by the name column. The column used for positioning is chosen apart
    // from it: the first origin for order 0 or when there are fewer than two, and the second
    // otherwise.
    FCampoOrdenacion = orden == 0 ? FScanCampoCodigo : FScanCampoNombre;
    FCampoBusqueda = orden == 0 || FOrigenFormatoCamposQuery.size() < 2 ? FOrigenFormatoCamposQuery.value(0)
                                                                        : FOrigenFormatoCamposQuery.value(1);
}

void TqnScan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Sizing and the first load belong to the first show; showing the dialog again keeps the list
    // and the user's size.
    if (m_mostrado)
        return;
    m_mostrado = true;
    // 1. Width from the columns.
    int w = Long * 6;
    // Long 60 gives 360 pixels, raised to 450, or to 753 when the tariff box is present. Long 200
    // gives 1200, cut to 1000.
    if (w < 753 && RadioGroupTarifa->isVisibleTo(this))
        w = 753;
    else if (w < 450)
        w = 450;
    else if (w > 1000)
        w = 1000;
    resize(w, height());
    // 2. F6.
    const bool articulos = FOpciones.testFlag(TOpcion::Es_Tabla_Articulos);
    const bool clientes = FOpciones.testFlag(TOpcion::Es_Tabla_Clientes);
    // F6 is offered for articles and customers; its caption tells which action the caller is
    // expected to attach.
    BotonF6->setVisible(articulos || clientes);
    CheckBoxVerDescatalogados->setVisible(articulos);
    if (articulos)
        BotonF6->setText(FOpciones.testFlag(TOpcion::Es_Compras) ? QStringLiteral("F6   Alta Rápida")
                                                                 : QStringLiteral("F6   Ver Stocks"));
    else if (clientes)
        BotonF6->setText(QStringLiteral("F6   Alta Rápida"));
    // 3.
    ponerOrden(FTipoOrdenacion);
    // 4. First load.
    FCargandoSN = true;
    // The flag around this call marks the first load, the one occasion on which MostrarDatos may
    // leave a large list unopened.
    MostrarDatos();
    FCargandoSN = false;
    {
        // The list is already loaded and positioned, so filling the box must not trigger
        // textoCambiado and a further search.
        const QSignalBlocker b(wwIncrementalSearchScan);
        wwIncrementalSearchScan->setText(FTextoScan.isEmpty() ? Auxtecleado : FTextoScan);
    }
    if (FControlEnRejilla)
        qnDBGridScan->setFocus();
    else
        wwIncrementalSearchScan->setFocus();
    // Runs once the event loop is reached again, after the focus change. With 2 ignored characters
    // and "__45", it selects "45", so typing replaces the code and keeps the wildcards.
    QTimer::singleShot(0, this, [this] {
        if (FNumero_Caract_Ignorar_Codigo > 0) {
            const int n = FNumero_Caract_Ignorar_Codigo;
            wwIncrementalSearchScan->setSelection(n, int(wwIncrementalSearchScan->text().size()) - n);
        }
    });
}

void TqnScan::MostrarDatos()
{
    try {
        // The request gathers the current state in one object, so a change of order, text or
        // option takes effect by setting the member and calling this method.
        busqueda::PeticionScan p;
        p.sentencia.base = FCampoScan;
        p.sentencia.orderBy = OrderBy;
        p.sentencia.groupBy = GroupBy;
        p.columnaCodigo = FScanCampoCodigo;
        p.columnaNombre = FScanCampoNombre;
        p.referencia = FAbreviaturaTabla;
        p.orden = FTipoOrdenacion;
        p.texto = FTextoScan;
        p.opciones = FOpciones;
        p.grupoEmpresas = FGrupoEmpresas;
        p.verDescatalogados = CheckBoxVerDescatalogados->isChecked();
        m_ultima = busqueda::ConstruirSentenciasScan(p);

        // Both queries are closed before they receive new statements, as they may still be open
        // from the previous load.
        qnQueryScan->close();
        qnQueryScanCount->close();
        // The search's own parameters are set first, then the caller's where the statement names
        // them, so the caller's value wins if a name is shared. List and count must receive the
        // same values to agree.
        auto ponerParametros = [this](TqnIBQuery *q) {
            for (const busqueda::Parametro &par : m_ultima.parametros)
                q->setParam(par.nombre, par.valor);
            for (const busqueda::Parametro &par : std::as_const(FParametrosQuery))
                if (q->hasParam(par.nombre))
                    q->setParam(par.nombre, par.valor);
        };
        qnQueryScan->setSql(m_ultima.lista);
        ponerParametros(qnQueryScan);
        // Opening the large dialog on articles or customers without a text would read the whole
        // table, so that first load is skipped. Later loads with an empty text do run, since
        // FCargandoSN is false by then.
        const bool grandeVacio = FCargandoSN && FVerGrande && FTextoScan.isEmpty()
                                 && (FOpciones.testFlag(TOpcion::Es_Tabla_Articulos)
                                     || FOpciones.testFlag(TOpcion::Es_Tabla_Clientes));
        if (FContarRegistros && !grandeVacio) {
            // The count runs over the list's statement and names its columns: the prepared list
            // says how many there are.
            qnQueryScan->createFieldsFromStatement();
            p.columnas = qnQueryScan->fieldCount();
            // The statements are built a second time because the column count was not known
            // before. Just the count is taken from this result; the list keeps the statement
            // already set.
            m_ultima.cuenta = busqueda::ConstruirSentenciasScan(p).cuenta;
            qnQueryScanCount->setSql(m_ultima.cuenta);
            ponerParametros(qnQueryScanCount);
            qnQueryScanCount->open();
            LabelNumReg->setText(QStringLiteral("Nº Reg: ") + QString::number(qnQueryScanCount->fieldByName(QStringLiteral("contador"))->asInteger()));
            qnQueryScanCount->close();
        } else {
            LabelNumReg->setText(QStringLiteral("Nº Reg: ¿?"));
        }
        if (grandeVacio) {
            // The grid is detached and the query stays closed. Code that takes the result must
            // therefore check isActive, as AbrirScan does.
            qnDBGridScan->setDataSource(nullptr);
            return;
        }
        try {
            qnQueryScan->open();
        } catch (const fb::Error &e) {
            // Reported here with its own text and ended with a return, so the outer handler does
            // not show a second message.
            MostrarMensajeSimple(QStringLiteral("Error en SCAN: ") + e.message());
            qnQueryScan->close();
            return;
        }
        // Display formats are set after opening, when the fields are there to receive them.
        for (int i = 0; i < qnQueryScan->fieldCount(); ++i) {
            data::Field *f = qnQueryScan->field(i);
            if (data::isFloatType(f->dataType()))
                f->setDisplayFormat(QStringLiteral("#,##0.##"));
            else if (data::isDateTimeType(f->dataType()))
                f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        }
        // Boolean and SmallInt fields are shown as check boxes: a field ACTIVO adds
        // "ACTIVO;CheckBox;1;0", with 1 as checked and 0 as unchecked.
        QStringList tipos;
        for (int i = 0; i < qnQueryScan->fieldCount(); ++i) {
            data::Field *f = qnQueryScan->field(i);
            if (f->dataType() == data::FieldType::Boolean || f->dataType() == data::FieldType::SmallInt)
                tipos << f->fieldName() + QStringLiteral(";CheckBox;1;0");
        }
        qnDBGridScan->ControlType = tipos;
        // The column list and control types are handed over before ApplySelected, which needs them
        // to lay out the columns.
        qnDBGridScan->Selected = FFormatoCamposQuery;
        qnDBGridScan->setDataSource(dsqScan);
        try {
            // A formatting problem is reported but does not stop the load, so the rows can still
            // be used.
            qnDBGridScan->ApplySelected();
        } catch (const std::exception &e) {
            MostrarMensajeSimple(QStringLiteral("Error formateando Campos\r\n") + TextoError(e));
        }
        // The code column is measured last, when its rows and columns exist.
        ajustarColumnaCodigo(qnDBGridScan, sinReferencia(FScanCampoCodigo));
        // 5. The typed text positions the list.
        if (!Auxtecleado.isEmpty()) {
            // The typed text becomes the statement's text for the next load, while the present
            // list is just positioned on it.
            FTextoScan = Auxtecleado;
            // A change of text would call textoCambiado, which with autoscan and more than 4
            // characters would enter MostrarDatos again from within itself.
            const QSignalBlocker b(wwIncrementalSearchScan);
            wwIncrementalSearchScan->setText(Auxtecleado);
            posicionar(Auxtecleado);
        }
    } catch (const fb::Error &e) {
        MostrarMensajeSimple(QStringLiteral("Error en el Scan, detalles:\r\n") + e.message());
        qnQueryScan->close();
    } catch (const std::exception &e) {
        MostrarMensajeSimple(QStringLiteral("Error NO base datos: ") + TextoError(e));
    }
}

QString TqnScan::campoBusquedaActual() const
{
    // Falls back to the first origin column while no search column has been chosen. The table
    // reference is dropped because locate works on dataset field names.
    return sinReferencia(FCampoBusqueda.isEmpty() ? FOrigenFormatoCamposQuery.value(0) : FCampoBusqueda);
}

void TqnScan::posicionar(const QString &texto)
{
    // Moves the cursor without running a query. It does nothing when the list is closed, the text
    // is empty or the statement does not return the search column.
    if (!qnQueryScan->isActive() || texto.isEmpty())
        return;
    const QString campo = campoBusquedaActual();
    if (!qnQueryScan->findField(campo))
        return;
    // A beginning is enough and case is ignored: "cas" stops at "Castellana". If nothing matches,
    // the list is still shown.
    qnQueryScan->locate(campo, texto, data::LocateOption::CaseInsensitive | data::LocateOption::PartialKey);
}

void TqnScan::CambiarOrden(short orden)
{
    try {
        // The order comes first: posicionar needs the search column set by it, and MostrarDatos
        // needs the sort type.
        ponerOrden(orden);
        // The text in the box now goes into the statement, also in the small dialog, where the
        // first load left it out.
        FTextoScan = wwIncrementalSearchScan->text();
        posicionar(FTextoScan);
        MostrarDatos();
        wwIncrementalSearchScan->setFocus();
    } catch (...) {
        // A failed change of order leaves the list as it was.
    }
}

void TqnScan::OtraBusqueda(int indice)
{
    // The index also has to fit the titles, since the lines below use it to read the parallel
    // column lists.
    if (indice < 0 || indice >= FTitulos.size())
        return;
    const QString item = FTitulos[indice];
    const QString campo = FOrigenFormatoCamposQuery.value(indice).isEmpty() ? FCamposColumnas.value(indice)
                                                                            : FOrigenFormatoCamposQuery.value(indice);
    FCampoBusqueda = campo;
    // The first two columns behave like the F2 and F4 orders; from the third on the search counts
    // as a scan.
    FTipoOrdenacion = indice == 0 ? 0 : (indice == 1 ? 1 : 2);
    setWindowTitle(FCaptionVentana + (FTipoOrdenacion < 2 ? QStringLiteral(" Búsqueda por ") : QStringLiteral(" Scan por ")) + item);
    if (FTipoOrdenacion == 2) {
        QString texto;
        // A scan asks for its own text, while the first two orders go on with the current one. If
        // the text stays empty, the list is not reloaded below.
        PedirDato(QStringLiteral("Scan por ") + item.toUpper(), QStringLiteral("Cadena a Buscar"), texto);
        FTextoScan = texto;
        const QSignalBlocker b(wwIncrementalSearchScan);
        wwIncrementalSearchScan->setText(texto);
    }
    // A column that already has a dot is used as it is; a bare one is joined to the table
    // reference for use in the statement.
    const QString calificado = campo.contains(QLatin1Char('.')) ? campo : busqueda::Calificar(FAbreviaturaTabla, campo);
    // The chosen column replaces the name column until Inicializar runs again, so later uses of F4
    // or F5 sort by it too.
    FScanCampoNombre = calificado;
    FCampoOrdenacion = calificado;
    // With no text the title and the search column have changed, but the rows on screen remain
    // those of the previous load.
    if (!FTextoScan.isEmpty()) {
        MostrarDatos();
        wwIncrementalSearchScan->setFocus();
    }
}

void TqnScan::textoCambiado(const QString &texto)
{
    // In the large dialog working as such, typing neither moves nor reloads the list. The text is
    // read when an order key or button is pressed.
    if (FVerGrande && FFunciona_como_Grande)
        return;
    Auxtecleado = texto;
    posicionar(texto);
    // "CM00" just moves the cursor, while "CM000", with 5 characters, also runs the statement
    // again if autoscan is on. Short texts would reload too many rows at each key.
    if (texto.size() > 4 && AutoScan) {
        FTextoScan = texto;
        MostrarDatos();
    }
}

void TqnScan::accionF6()
{
    if (!OnF6Click)
        return;
    QString codigo;
    // The code is that of the current row, or empty when the list is closed or has no rows, so the
    // handler must accept an empty code. The dialog stays open afterwards.
    if (qnQueryScan->isActive() && qnQueryScan->fieldCount() > 0 && !qnQueryScan->isEmpty())
        codigo = qnQueryScan->field(0)->asString();
    OnF6Click(wwIncrementalSearchScan, codigo);
}

void TqnScan::tarifaCambiada()
{
    // The tariff reaches the statement through the caller's parameter ParCodigoTarifa. If the
    // caller gave no such parameter, none is added and the list is just reloaded.
    const QString codigo = RadioTarifaCliente->isChecked() ? FCodTarifaCli : FCodTarifa;
    for (busqueda::Parametro &p : FParametrosQuery)
        if (p.nombre.compare(QStringLiteral("ParCodigoTarifa"), Qt::CaseInsensitive) == 0)
            p.valor = codigo;
    MostrarDatos();
}

void TqnScan::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter clicks the button instead of calling accept directly, so a disabled button would
        // also stop the key.
        BotonAceptar->click();
        return;
    case Qt::Key_F2:
        CambiarOrden(0);
        return;
    case Qt::Key_F4:
        CambiarOrden(1);
        return;
    case Qt::Key_F5:
        CambiarOrden(2);
        return;
    case Qt::Key_F6:
        accionF6();
        return;
    default:
        // The remaining keys keep the standard dialog behaviour, such as Escape to cancel.
        QDialog::keyPressEvent(event);
    }
}

bool TqnScan::eventFilter(QObject *watched, QEvent *event)
{
    // Watches the search box and the list. Returning true consumes the key, and false lets the
    // widget handle it as usual.
    const bool cuadro = watched == wwIncrementalSearchScan;
    if ((cuadro || watched == qnDBGridScan) && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        switch (k->key()) {
        case Qt::Key_Down:
            if (!cuadro)
                break;
            // Down in the box moves the focus to the list without changing the row; the next Down
            // belongs to the grid.
            qnDBGridScan->setFocus();
            return true;
        case Qt::Key_Backspace:
            // Erasing turns autoscan off, so shortening a long text does not run the statement at
            // each key. Positioning goes on as before.
            if (cuadro)
                AutoScan = false;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
        case Qt::Key_F4:
        case Qt::Key_F5:
        case Qt::Key_F6:
            // The box's text is stored first, so the action works with what is on screen even when
            // the key came from the list.
            FTextoScan = wwIncrementalSearchScan->text();
            keyPressEvent(k);
            // The key ends here. A line edit passes keys it does not use up to its parent, so
            // without this a function key would run twice.
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
