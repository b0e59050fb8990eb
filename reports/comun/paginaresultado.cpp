/*
 * Builds and runs the result page of a report: a grid of rows with a totals footer, the buttons
 * around it and, when requested, a paging bar. The constructor makes the grid and the buttons that
 * were given a name, and CrearPaginacion adds the bar. The handlers read members such as Totales,
 * Pies, Fichero and DobleClick when they fire, so the report can set them after construction.
 * Ejecutar builds and opens the data through the form, then applies layouts, formats and repaint
 * in that order; MostrarMoneda repeats those last steps for another currency.
 */
#include "reports/comun/paginaresultado.h"

#include "controls/common/wincolor.h"
#include "controls/grid/tqndbgrid.h"
#include "core/data/descriptorescampos.h"
#include "core/data/obtenertextocampo.h"
#include "core/modules/disenocampos.h"
#include "core/servicios/exportarexcel.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/tforminforme.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/lookup/tqndbeditlookup.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every field with a display descriptor shows its text through it (decimals, thousands,
// currency); the others keep their plain text.
void TextoPorDescriptor(data::DataSet *ds)
{
    // The cast of a null pointer gives null, so a page without rows or without totals leaves here
    // as well.
    auto *descriptores = dynamic_cast<DescriptoresCampos *>(ds);
    if (!descriptores || !ds->isActive())
        return;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        data::Field *f = ds->field(i);
        // A text handler already in place is kept, so one the report installed wins, and the
        // repeated calls from Repintar change nothing.
        if (descriptores->GetqnCampo(f) && !f->onGetText)
            f->onGetText = ObtenerTextoCampo;
    }
}

} // namespace

// Turns each entry into a pair of grid column and totals field, split at the first equals sign.
// "IMPORTE=SUMA" gives IMPORTE and SUMA; "IMPORTE" has no sign, so igual is -1 and both halves are
// the whole name.
QList<QPair<QString, QString>> PiesDeCampos(std::initializer_list<const char *> campos)
{
    QList<QPair<QString, QString>> pies;
    for (const char *c : campos) {
        const QString texto = QString::fromUtf8(c);
        const qsizetype igual = texto.indexOf(QLatin1Char('='));
        pies.append({texto.left(igual < 0 ? texto.size() : igual), texto.mid(igual < 0 ? 0 : igual + 1)});
    }
    return pies;
}

void CerrarDatos(std::initializer_list<data::DataSet *> datos)
{
    // Null entries are skipped, so a report can pass datasets it has not created.
    for (data::DataSet *ds : datos)
        if (ds)
            ds->close();
}

// Writes a computed value under a column in the format of that column's field. Without a dataset
// or such a field it falls back to up to 15 significant digits, so 1234.5 is shown as "1234.5".
void PieComoColumna(TqnDBGrid &rejilla, const QString &campo, double valor)
{
    const data::DataSet *ds = rejilla.dataSet();
    const data::Field *f = ds ? ds->findField(campo) : nullptr;
    rejilla.setFooterValue(campo, f ? TextoComoCampo(*f, valor) : QString::number(valor, 'g', 15));
}

// The form is the QObject parent, so it deletes this object when it is destroyed, and m_formulario
// refers to that same form.
PaginaResultado::PaginaResultado(TFormInforme &formulario, const QString &titulo, const NombresResultado &n)
    : QObject(&formulario)
    , m_formulario(formulario)
{
    using controlesinforme::boton;
    Pagina = n.pagina.Publicar(formulario.AgregarPagina(n.pagina.nombre, titulo));
    auto *l = new QVBoxLayout(Pagina);
    Arriba = new QHBoxLayout;
    // The stretch comes first, so buttons added later stand at the right, while CrearPaginacion
    // inserts its controls ahead of it by position.
    Arriba->addStretch(1);
    // A button named in `nombre` goes into `destino`; an unnamed one is not made.
    auto crear = [this](QPushButton *&destino, const NombreControl<QPushButton> &nombre, const QString &texto,
                        const QString &ayuda = {}) {
        // An unnamed button leaves destino as it was; the pointer tests below and in
        // CrearPaginacion take a null pointer to mean that the button does not exist.
        if (nombre.nombre)
            destino = nombre.Publicar(boton(Pagina, nombre.nombre, texto, ayuda));
        return destino;
    };
    if (crear(BotonColumnas, n.columnas, QStringLiteral("  Columnas")))
        Arriba->addWidget(BotonColumnas);
    l->addLayout(Arriba);
    Rejilla = n.rejilla.Publicar(new TqnDBGrid(Pagina));
    if (n.rejilla.nombre)
        Rejilla->setObjectName(QLatin1String(n.rejilla.nombre));
    l->addWidget(Rejilla, 1);
    Abajo = new QHBoxLayout;
    if (crear(BotonOrdenacion, n.ordenacion, QStringLiteral("Ordenación Manual de la Consulta"),
              QStringLiteral("Esta opción permite ordenar manualmente la consulta")))
        Abajo->addWidget(BotonOrdenacion);
    if (crear(BotonHojaResumen, n.hojaResumen, QStringLiteral("Hoja Resumen"), QStringLiteral("Ver importes en Euros")))
        Abajo->addWidget(BotonHojaResumen);
    Abajo->addStretch(1);
    if (crear(BotonListado, n.listado, QStringLiteral("Listado"), QStringLiteral("Imprimir Listado")))
        Abajo->addWidget(BotonListado);
    // The currency buttons are made as a pair: naming just one of them creates neither. The pair
    // is also registered with the form, whose Euros and Pesetas slots answer the clicks.
    if (n.monedaEmpresa.nombre && n.monedaSecundaria.nombre) {
        crear(MonedaEmpresa, n.monedaEmpresa, QStringLiteral("Euros"), QStringLiteral("Ver importes en Euros"));
        crear(MonedaSecundaria, n.monedaSecundaria, QStringLiteral("Pesetas"), QStringLiteral("Ver importes en Pesetas"));
        Abajo->addWidget(MonedaEmpresa);
        Abajo->addWidget(MonedaSecundaria);
        formulario.ParesMonedas.append(qMakePair<QAbstractButton *, QAbstractButton *>(MonedaEmpresa, MonedaSecundaria));
        connect(MonedaEmpresa, &QPushButton::clicked, &formulario, &TFormInforme::Euros);
        connect(MonedaSecundaria, &QPushButton::clicked, &formulario, &TFormInforme::Pesetas);
    }
    if (crear(BotonExcel, n.excel, QStringLiteral("Excel"), QStringLiteral("Exportación a Excel")))
        Abajo->addWidget(BotonExcel);
    if (crear(BotonCerrar, n.cerrar, QStringLiteral("Cerrar")))
        Abajo->addWidget(BotonCerrar);
    l->addLayout(Abajo);

    // The grid: read-only, its footer from the totals, the active row in the suite's colours,
    // its column titles buttons (a click reaches the report's OnTitleButtonClick).
    TqnDBGrid *g = Rejilla;
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->TitleButtons = true;
    g->setMostrarPie(true);
    g->setActiveRowColors(0xF0CAA6, 0xFF0000);
    g->IniAttributes.Delimiter = QStringLiteral(";;");
    // The footer shows the totals while they are open; closed totals (a view waiting for its
    // choice, a run that failed) leave it empty rather than showing the last run's.
    g->OnUpdateFooter = [this](TqnDBGrid &rejilla) {
        // With no Totales dataset set, neither branch runs, so values written by PieComoColumna
        // stay in the footer.
        if (Totales && Totales->isActive())
            rejilla.RellenarPies(*Totales, Pies);
        else if (Totales)
            rejilla.limpiarPies();
    };
    // The path is passed as a function because Fichero may still be unset here. On a double click
    // the report's own DobleClick replaces the default, which opens the document whose id the
    // current row holds in CampoDocumento, provided that a document type and the service are set.
    formulario.PrepararRejilla(*g, [this] { return RutaFichero(); }, [this] {
        if (DobleClick)
            return DobleClick();
        if (TipoDocumento && Servicios().AbrirDocumento)
            Servicios().AbrirDocumento(TipoDocumento, TFormInforme::IdFilaActual(*Rejilla, CampoDocumento));
    });

    if (BotonColumnas)
        connect(BotonColumnas, &QPushButton::clicked, this,
                [this] { m_formulario.DialogoColumnas(*Rejilla, ListaInicial, RutaFichero(), ColumnasPorDefecto); });
    if (BotonListado)
        connect(BotonListado, &QPushButton::clicked, &formulario, &TFormInforme::ImprimirListado);
    if (BotonExcel)
        connect(BotonExcel, &QPushButton::clicked, this, [this] { ExportarExcel(Rejilla->DataSource(), PrefijoExcel); });
    if (BotonCerrar)
        connect(BotonCerrar, &QPushButton::clicked, &formulario, &TFormInforme::CerrarInforme);
}

void PaginaResultado::CrearPaginacion(const QStringList &grupos, const NombresPaginacion &n,
                                      const AccionesPaginacion &acciones)
{
    // A grouping, a step and a group searched for list the groups of the selection and run it:
    // each starts with the check, so a refused selection lists and runs nothing.
    TFormInforme *f = &m_formulario;
    AccionesPaginacion a = acciones;
    a.elegir = f->Comprobado(acciones.elegir);
    a.buscar = f->Comprobado(acciones.buscar);
    a.anterior = f->Comprobado(acciones.anterior);
    a.siguiente = f->Comprobado(acciones.siguiente);
    // This action takes the lookup as its argument, so the selection check is written out here; an
    // action that was not given is skipped before the selection is checked.
    a.confirmar = [f, confirmar = acciones.confirmar](TqnDBEditLookup *l) {
        if (confirmar && f->SeleccionValida())
            confirmar(l);
    };
    using controlesinforme::boton;
    // With a combo the bar is a widget of its own at the head of the row over the grid;
    // otherwise its controls go straight into that row and the choice under the grid.
    QWidget *padre = Pagina;
    QHBoxLayout *barra = Arriba;
    // The choice between the two layouts hangs on the combo's name alone: with it the names of the
    // combo are used, without it those of the label, the text and the radio group.
    if (n.combo.nombre) {
        padre = new QWidget(Pagina);
        barra = new QHBoxLayout(padre);
        barra->setContentsMargins(0, 0, 0, 0);
    }
    // Counts the insert position, which keeps the controls in order ahead of what the row already
    // holds. In both layouts the label takes 0, two controls follow at 1 and 2, and the three
    // buttons take 3 to 5.
    int i = 0;
    barra->insertWidget(i++, new QLabel(QStringLiteral("Paginar por ..."), padre));
    QDateEdit *dia = n.dia.Publicar(controlesinforme::SelectorFecha(padre, n.dia.nombre));
    if (n.combo.nombre) {
        auto *combo = n.combo.Publicar(new QComboBox(padre));
        combo->setObjectName(QLatin1String(n.combo.nombre));
        combo->addItems(grupos);
        barra->insertWidget(i++, combo);
        barra->insertWidget(i++, dia);
        dia->hide();
        // The activated signal comes from a choice by the user and not from filling the combo, so
        // setting up the bar runs nothing. The picker waits for editingFinished, so a date being
        // typed does not start a run at each key.
        connect(combo, &QComboBox::activated, this, [f = a.elegir] { f(); });
        connect(dia, &QDateEdit::editingFinished, this, [f = a.dia, dia] { f(dia->date()); });
    } else {
        auto *etiqueta = n.etiqueta.Publicar(new QLabel(QStringLiteral("Agrupado Por"), padre));
        auto *texto = n.texto.Publicar(new QLineEdit(padre));
        texto->setReadOnly(true);
        texto->setText(QStringLiteral("Sin Agrupar"));
        barra->insertWidget(i++, etiqueta);
        barra->insertWidget(i++, texto);
        auto *radios = n.radios.Publicar(new TqnRadioGroup(Pagina));
        radios->setObjectName(QLatin1String(n.radios.nombre));
        radios->setTitle(QStringLiteral(" Paginado por ...  "));
        radios->setColumns(2);
        radios->setItems(grupos);
        // The first item is selected before OnClick is assigned, so this initial choice cannot
        // launch the grouping action.
        radios->setItemIndex(0);
        radios->OnClick = a.elegir;
        Abajo->insertWidget(0, radios);
        Abajo->insertWidget(1, dia);
        // Here the action follows each change of date, including one made in code with setDate, as
        // PaginacionGrupos::PasoGrupo does on the pickers it is given.
        connect(dia, &QDateEdit::dateChanged, this, [f = a.dia](QDate d) { f(d); });
    }
    auto *buscar = n.buscar.Publicar(boton(padre, n.buscar, QStringLiteral("Buscar"), QStringLiteral("Buscar uno en concreto")));
    auto *anterior = n.anterior.Publicar(boton(padre, n.anterior, QStringLiteral("<"), QStringLiteral("Grupo Anterior")));
    auto *siguiente = n.siguiente.Publicar(boton(padre, n.siguiente, QStringLiteral(">"), QStringLiteral("Grupo Siguiente")));
    // The search starts disabled in both layouts, since no list is loaded yet;
    // PaginacionGrupos::Empezar enables the buttons it is given once a run begins.
    for (QPushButton *b : {buscar, anterior, siguiente}) {
        barra->insertWidget(i++, b);
        // With the choice in a combo the steps wait for a grouping too.
        b->setEnabled(b != buscar && !n.combo.nombre);
    }
    buscar->setEnabled(false);
    auto *busqueda = n.busqueda.Publicar(
        m_formulario.CrearBuscador(padre, n.busqueda, {}, controlesinforme::formato(4, QStringLiteral("Código"), 35, QStringLiteral("Nombre")), false));
    // Hidden, but enabled: its search window is the group search.
    busqueda->setEnabled(true);
    busqueda->hide();
    connect(buscar, &QPushButton::clicked, this, [f = a.buscar] { f(); });
    connect(anterior, &QPushButton::clicked, this, [f = a.anterior] { f(); });
    connect(siguiente, &QPushButton::clicked, this, [f = a.siguiente] { f(); });
    // The handler passes on the lookup itself, whose result row tells which group was chosen.
    busqueda->OnConfirmarCambios = [f = a.confirmar, busqueda](QObject *) { f(busqueda); };
    if (n.combo.nombre) {
        barra->addStretch(1);
        // The page's currency pair sits at the end of the paging bar.
        if (MonedaEmpresa && MonedaSecundaria) {
            // Adding the buttons to this row takes them out of the one under the grid, where the
            // constructor had put them, because a widget belongs to one layout at a time.
            barra->addWidget(MonedaEmpresa);
            barra->addWidget(MonedaSecundaria);
        }
        // The bar goes in at the head with stretch 1, so it takes the free width of the row.
        Arriba->insertWidget(0, padre, 1);
    }
}

// Sets the page's palette. With Lineas the footer repeats the title colour and gets white cells,
// while the other kinds share a different footer tone; rows alternate in colour for each kind
// except Documentos.
void PaginaResultado::AplicarColores(Colores colores, const QString &resaltado)
{
    TqnDBGrid *g = Rejilla;
    g->setTitleColor(0x8AE0FD);
    g->setFooterColor(colores == Colores::Lineas ? 0x8AE0FD : 0xABEAFE);
    if (colores == Colores::Lineas)
        g->setFooterCellColor(wincolor::clWhite);
    if (colores != Colores::Documentos)
        g->setAlternatingRowColor(0xDFEFFD);
    // The column name is captured by value because the grid calls this long after AplicarColores
    // has returned. Names are compared without regard to case.
    if (!resaltado.isEmpty())
        g->OnDrawFooterCell = [resaltado](const QString &campo, QColor &fondo) {
            if (campo.compare(resaltado, Qt::CaseInsensitive) == 0)
                fondo = QColor(255, 255, 225);
        };
}

void PaginaResultado::Columnas(const QStringList &columnas, const QStringList &controles)
{
    // The lists have to be in place before ApplySelected, which acts on them. An empty controles
    // keeps the control types the grid already has.
    Rejilla->Selected = columnas;
    if (!controles.isEmpty())
        Rejilla->ControlType = controles;
    Rejilla->ApplySelected();
}

QHBoxLayout *PaginaResultado::FilaPropia()
{
    // The row is made on the first call and placed just above the bottom one; later calls answer
    // the same row. The cast relies on the vertical layout the constructor gave the page.
    if (!m_filaPropia) {
        m_filaPropia = new QHBoxLayout;
        auto *l = static_cast<QVBoxLayout *>(Pagina->layout());
        l->insertLayout(l->indexOf(Abajo), m_filaPropia);
    }
    return m_filaPropia;
}

QString PaginaResultado::RutaFichero() const
{
    return TFormInforme::FicheroRejilla(Fichero);
}

void PaginaResultado::CargarDisposicion()
{
    // The report's own columns are kept before the stored layout is loaded over them, because the
    // columns dialog receives them as its initial list. Call this after Columnas; in the reverse
    // order the initial list would lack the report's columns.
    ListaInicial = Rejilla->Selected;
    TFormInforme::CargarRejilla(*Rejilla, RutaFichero());
}

bool PaginaResultado::Ejecutar()
{
    // The property is true while the data is built and opened, and false again by the time layouts
    // and formats are applied.
    setProperty("Ejecutando", true);
    const bool hecho = m_formulario.EjecutarConPanel([this] {
        // Both datasets are closed before Construir, so it can change their statements. Totals
        // open ahead of the rows, so a footer update set off by the rows already finds them
        // active. With AbrirDatasets false, the opening is left to Construir.
        if (AbrirDatasets) {
            for (data::DataSet *ds : {Filas, Totales})
                if (ds)
                    ds->close();
        }
        if (Construir)
            Construir();
        if (AbrirDatasets) {
            for (data::DataSet *ds : {Totales, Filas})
                if (ds) {
                    ds->open();
                    ds->first();
                }
        }
        if (MostrarAlEjecutar)
            m_formulario.MostrarPagina(Pagina);
    });
    setProperty("Ejecutando", false);
    // A run shows the company currency, or the one the buttons show: its display formats on every
    // amount of the page.
    const int moneda = EjecucionEnMonedaMostrada && m_formulario.MonedaActual ? m_formulario.MonedaActual
                                                                               : MonedaEmpresaSesion;
    // The layouts run on open datasets only, so a run that failed skips them. They come before
    // Formatos, which fills in the numbers they left without a format. A MonedaActual of 0 has
    // already given way to the company currency.
    if (DisenoFilas && Filas && Filas->isActive())
        DisenoFilas(MonedaEmpresaSesion, moneda);
    if (DisenoTotales && Totales && Totales->isActive())
        DisenoTotales(MonedaEmpresaSesion, moneda);
    Formatos(moneda);
    Repintar();
    // What the page shows now, for the steps that open its rows again.
    setProperty("MonedaMostrada", moneda);
    return hecho;
}

void PaginaResultado::MostrarMoneda(int moneda)
{
    // Nothing is built or opened here; the rows on display just take the formats of the other
    // currency. Unlike in Ejecutar, the layout callbacks are called whether or not the datasets
    // are open, so they must cope with closed ones.
    setProperty("MonedaMostrada", moneda);
    if (DisenoFilas)
        DisenoFilas(MonedaEmpresaSesion, moneda);
    if (DisenoTotales)
        DisenoTotales(MonedaEmpresaSesion, moneda);
    Formatos(moneda);
    Repintar();
}

void PaginaResultado::Formatos(int moneda)
{
    // Every number of rows and totals that the report's layouts left without a format takes its
    // kind's; then each total shows its number as the column it stands under does.
    for (data::DataSet *ds : {Filas, Totales})
        if (ds && ds->isActive())
            FormatosPorClase(*ds, MonedaEmpresaSesion, moneda);
    // Matching a total to its column needs fields on both sides, so it is skipped unless rows and
    // totals are both open.
    if (!Filas || !Filas->isActive() || !Totales || !Totales->isActive())
        return;
    // The report's explicit pairs win. Without them each grid column that has a field is paired
    // with the total of the same name, so IMPORTE looks for IMPORTE in Totales.
    QList<QPair<QString, QString>> pares = Pies;
    if (pares.isEmpty()) {
        for (int c = 0; Rejilla->model() && c < Rejilla->model()->columnCount(); ++c)
            if (const data::Field *f = Rejilla->campoColumna(c))
                pares.append({f->fieldName(), f->fieldName()});
    }
    for (const auto &[columna, total] : pares) {
        const data::Field *f = Filas->findField(columna);
        data::Field *t = Totales->findField(total);
        // A name missing on either side is passed over, and t != f avoids copying a field's format
        // onto itself when rows and totals are the same dataset.
        if (f && t && t != f)
            MismoFormato(*f, *t);
    }
}

void PaginaResultado::Repintar()
{
    // The text handlers go in before the views are told to redraw, otherwise the cells would be
    // painted with their old text.
    TextoPorDescriptor(Filas);
    TextoPorDescriptor(Totales);
    // Reports the whole model as changed so the view reads each cell again: 3 rows by 4 columns
    // give the range from 0,0 to 2,3. An empty model has no last cell to name, so the signal is
    // skipped.
    if (auto *modelo = Rejilla->model(); modelo && modelo->rowCount() > 0 && modelo->columnCount() > 0)
        emit modelo->dataChanged(modelo->index(0, 0), modelo->index(modelo->rowCount() - 1, modelo->columnCount() - 1));
    Rejilla->viewport()->update();
    Rejilla->ActualizarPies();
}
