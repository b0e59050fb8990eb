/*
 * Lets the user limit an article statistic by sales delivery notes, suppliers and manufacturers,
 * and leaves the choice in public fields for the caller. The fields fill at different moments: a
 * series when its row is confirmed, the supplier and manufacturer limits with each change of their
 * edits' text, and the numbers when the dialog is accepted. Ejecutar puts back the series and
 * number defaults before it shows the dialog, so the caller should start there and read the fields
 * after an accepted result. Both series edits share one query, which proposes the first or last
 * number of the confirmed series.
 */
#include "reports/estadisticas/estadisticasarticulos/tformalbaranesestadisticasarticulos.h"
#include "reports/comun/controlesinforme.h"

#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/servicios/seleccion.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Empty by default, in which case Ejecutar runs the modal loop. A function stored here is shared
// by all instances and answers in place of the user.
std::function<int(TFormAlbaranesEstadisticasArticulos &)> TFormAlbaranesEstadisticasArticulos::EjecutarDialogo;

namespace {

// Upper number limit when nothing narrower is known; it equals the default of NumeroFinal in the
// class, so change both together.
const int kUltimoNumero = 999999999;

// Builds a lookup edit over the given statement. With porEmpresa its rows are filtered by the
// session's company, otherwise by its company group; the option set and the filter value must
// agree, which is why both depend on the same flag.
TqnDBEditLookup *buscador(QWidget *padre, const char *nombre, int tag, const QStringList &sql,
                          const QStringList &formato, bool porEmpresa)
{
    auto *c = new TqnDBEditLookup(padre);
    c->setObjectName(QLatin1String(nombre));
    c->Tag = tag;
    c->DataBase = DatosSesion ? DatosSesion->BaseDatosTessara : nullptr;
    c->setSQL(sql);
    c->FormatoCampos = formato;
    c->setOpcionesBusqueda(porEmpresa ? TOpcion::Filtrar_por_Empresa : TOpcion::Filtrar_por_Grupo_de_Empresas);
    c->Ventana_Scan_Grande = true;
    // The filter value: the session's company for the series, its company group otherwise.
    auto filtro = [c, porEmpresa](QObject *) { c->ValorGrupoEmpresas = porEmpresa ? IdEmpresaSesion : IdGrupoEmpresasSesion; };
    // The filter value is read from the session again on entering the edit; the call below gives
    // it a value before the first entry.
    c->OnEnter = filtro;
    filtro(nullptr);
    return c;
}

QLineEdit *nombre(QWidget *padre, const char *objeto)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(objeto));
    e->setReadOnly(true);
    return e;
}

// A row of a box: its caption, then the two widgets beside it.
void ponerFila(QGridLayout *g, int n, const QString &rotulo, QWidget *izquierda, QWidget *derecha)
{
    g->addWidget(new QLabel(rotulo, g->parentWidget()), n, 0);
    g->addWidget(izquierda, n, 1);
    g->addWidget(derecha, n, 2);
}

// Value of a column in the edit's result row. Without a data set, with a closed one or with an
// unknown column it returns an invalid QVariant, which callers turn into an empty text or 0
// instead of testing for it.
QVariant valorFila(TqnDBEditLookup *e, const char *campo)
{
    data::DataSet *ds = e->DataSetResultado();
    const data::Field *f = ds && ds->isActive() ? ds->findField(QLatin1String(campo)) : nullptr;
    return f ? f->value() : QVariant();
}

// The integer of a number text, or the given default when the text is not one.
int entero(const QString &texto, int porDefecto)
{
    // Surrounding blanks are allowed: " 25 " gives 25. An empty text, "12a" or a number too large
    // for an int gives the default.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : porDefecto;
}

} // namespace

TFormAlbaranesEstadisticasArticulos::TFormAlbaranesEstadisticasArticulos(QWidget *parent)
    : QDialog(parent), qNumerosLimites(new TqnIBQuery(this))
{
    setObjectName(QStringLiteral("FormAlbaranesEstadisticasArticulos"));
    setWindowTitle(QStringLiteral("Estadísticas de Artículos"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    qNumerosLimites->setObjectName(QStringLiteral("qNumerosLimites"));
    if (DatosSesion) {
        qNumerosLimites->setDatabase(DatosSesion->BaseDatosTessara);
        qNumerosLimites->setTransaction(DatosSesion->IBTransaccion);
    }
    // Min and Max without GROUP BY return one row even when the series has no delivery notes, and
    // then both columns are null.
    qNumerosLimites->setSql(QStringList{QStringLiteral("SELECT Min(Numero) as NumeroMinimo,"),
                                        QStringLiteral("       Max(Numero) as NumeroMaximo"),
                                        QStringLiteral("FROM   AlbaranesVenta"),
                                        QStringLiteral("WHERE ((SerieDocumento = :ParSerie) AND"),
                                        QStringLiteral("       (Empresa = :ParEmpresa))")});

    auto *l = new QVBoxLayout(this);
    const QStringList sqlSeries{QStringLiteral("SELECT Codigo, Nombre, IdSeriesDocumentos"),
                                QStringLiteral("FROM SeriesDocumentos")};
    const QStringList formatoSeries{QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Nombre")};
    auto *albaranes = new QGroupBox(QStringLiteral(" Albaranes de Venta "), this);
    auto *ga = new QGridLayout(albaranes);
    SeriesDesde = buscador(albaranes, "SeriesDesde", 0, sqlSeries, formatoSeries, true);
    SeriesHasta = buscador(albaranes, "SeriesHasta", 1, sqlSeries, formatoSeries, true);
    // "0000" and "ZZZZ" stand for the first and last series: the search shows every series.
    for (TqnDBEditLookup *e : {SeriesDesde, SeriesHasta})
        e->TextosSinFiltro = {QStringLiteral("0000"), QStringLiteral("ZZZZ")};
    qnDBEditNumeroInicial = new QLineEdit(albaranes);
    qnDBEditNumeroInicial->setObjectName(QStringLiteral("qnDBEditNumeroInicial"));
    qnDBEditNumeroFinal = new QLineEdit(albaranes);
    qnDBEditNumeroFinal->setObjectName(QStringLiteral("qnDBEditNumeroFinal"));
    ponerFila(ga, 0, QStringLiteral("Albarán Inicial"), SeriesDesde, qnDBEditNumeroInicial);
    ponerFila(ga, 1, QStringLiteral("Albarán Final"), SeriesHasta, qnDBEditNumeroFinal);
    l->addWidget(albaranes);

    auto rango = [this, l](const QString &titulo, const char *todos, TqnDBEditLookup *&desde, const char *nDesde,
                           int tagDesde, TqnDBEditLookup *&hasta, const char *nHasta, QLineEdit *&nombreDesde,
                           const char *oNombreDesde, QLineEdit *&nombreHasta, const char *oNombreHasta,
                           const QStringList &sql, const QStringList &formato) -> QCheckBox * {
        auto *g = new QGroupBox(titulo, this);
        auto *gl = new QGridLayout(g);
        auto *t = new QCheckBox(QStringLiteral("Todos"), g);
        t->setObjectName(QLatin1String(todos));
        t->setChecked(true);
        desde = buscador(g, nDesde, tagDesde, sql, formato, false);
        hasta = buscador(g, nHasta, tagDesde + 1, sql, formato, false);
        nombreDesde = nombre(g, oNombreDesde);
        nombreHasta = nombre(g, oNombreHasta);
        gl->addWidget(t, 0, 0);
        ponerFila(gl, 1, QStringLiteral("Desde"), desde, nombreDesde);
        ponerFila(gl, 2, QStringLiteral("Hasta"), hasta, nombreHasta);
        gl->setColumnStretch(2, 1);
        l->addWidget(g);
        MarcarCasillaTodos(t, desde, hasta, nombreDesde, nombreHasta);
        return t;
    };
    ProveedoresTodos =
        rango(QStringLiteral(" Proveedores "), "ProveedoresTodos", ProveedoresDesde, "ProveedoresDesde", 0,
              ProveedoresHasta, "ProveedoresHasta", qnDBEditProveedorInicial, "qnDBEditProveedorInicial",
              qnDBEditProveedorFinal, "qnDBEditProveedorFinal",
              {QStringLiteral("SELECT Codigo, Nombre, IdProveedores"), QStringLiteral("FROM Proveedores")},
              {QStringLiteral("CODIGO@7@Código"), QStringLiteral("NOMBRE@35@Proveedor")});
    FabricantesTodos =
        rango(QStringLiteral(" Fabricante  "), "FabricantesTodos", FabricantesDesde, "FabricantesDesde", 2,
              FabricantesHasta, "FabricantesHasta", qnDBEditFabricanteInicial, "qnDBEditFabricanteInicial",
              qnDBEditFabricanteFinal, "qnDBEditFabricanteFinal",
              {QStringLiteral("SELECT Codigo, Nombre, IdFabricantes"), QStringLiteral("FROM Fabricantes")},
              {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Fabricante")});

    controlesinforme::BotonesDialogo(this, l, BitBtnAceptar, "BitBtnAceptar", BitBtnCancelar, "BitBtnCancelar");
    BitBtnAceptar->setDefault(true);
    setFocusProxy(BitBtnAceptar);

    SeriesDesde->OnConfirmarCambios = [this](QObject *) { SeriesDesdeConfirmarCambios(SeriesDesde); };
    SeriesHasta->OnConfirmarCambios = [this](QObject *) { SeriesDesdeConfirmarCambios(SeriesHasta); };
    // The range fields follow the edits' texts; confirming a row shows its name beside the edit.
    const std::pair<TqnDBEditLookup *, std::pair<QString *, QLineEdit *>> rangos[] = {
        {ProveedoresDesde, {&ProveedorInicial, qnDBEditProveedorInicial}},
        {ProveedoresHasta, {&ProveedorFinal, qnDBEditProveedorFinal}},
        {FabricantesDesde, {&FabricanteInicial, qnDBEditFabricanteInicial}},
        {FabricantesHasta, {&FabricanteFinal, qnDBEditFabricanteFinal}},
    };
    // The lambdas outlive the loop, so they capture copies of the pointers. Those point to members
    // and children of this dialog, which live as long as the edits that call them.
    for (const auto &[edit, destino] : rangos) {
        QString *campo = destino.first;
        QLineEdit *caja = destino.second;
        // Typing, choosing and clearing all go through textChanged, so the public field matches
        // the edit without any step on acceptance.
        connect(edit, &QLineEdit::textChanged, this, [campo](const QString &texto) { *campo = texto; });
        TqnDBEditLookup *e = edit;
        e->OnConfirmarCambios = [e, caja](QObject *) { caja->setText(valorFila(e, "NOMBRE").toString()); };
    }
    connect(ProveedoresTodos, &QCheckBox::clicked, this, [this] { ProveedoresTodosClick(); });
    connect(FabricantesTodos, &QCheckBox::clicked, this, [this] { FabricantesTodosClick(); });
    connect(BitBtnAceptar, &QPushButton::clicked, this, [this] { BitBtnAceptarClick(); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, [this] { BitBtnCancelarClick(); });
}

TFormAlbaranesEstadisticasArticulos::~TFormAlbaranesEstadisticasArticulos() = default;

void TFormAlbaranesEstadisticasArticulos::FormShow()
{
    // Setting the edits does not go through textChanged here, as the series fields are not tied to
    // it; fields and edits are therefore both assigned to keep them in step.
    SerieInicial = QStringLiteral("0000");
    SerieFinal = QStringLiteral("ZZZZ");
    SeriesDesde->setText(SerieInicial);
    SeriesHasta->setText(SerieFinal);
    NumeroInicial = 1;
    NumeroFinal = kUltimoNumero;
    qnDBEditNumeroInicial->setText(QStringLiteral("1"));
    qnDBEditNumeroFinal->setText(QString::number(kUltimoNumero));
    BitBtnAceptar->setFocus();
}

void TFormAlbaranesEstadisticasArticulos::SeriesDesdeConfirmarCambios(TqnDBEditLookup *edit)
{
    try {
        // The query may still be open from the series confirmed before; it is closed so that the
        // new parameters take effect on opening.
        qNumerosLimites->close();
        qNumerosLimites->setParam(QStringLiteral("ParSerie"), valorFila(edit, "IDSERIESDOCUMENTOS").toInt());
        qNumerosLimites->setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
        qNumerosLimites->open();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
        // When the query fails the error is shown and the earlier series and number stay as they
        // were.
        return;
    }
    const QString codigo = valorFila(edit, "CODIGO").toString();
    // The tag tells the two series edits apart: 0 is the initial one, 1 the final one.
    const bool ultima = edit->Tag != 0;
    // A series without delivery notes proposes the widest number.
    const data::Field *f = qNumerosLimites->fieldByName(ultima ? QStringLiteral("NUMEROMAXIMO")
                                                               : QStringLiteral("NUMEROMINIMO"));
    // A null aggregate means an empty series, so eof alone would not detect it. For a series
    // numbered from 15 to 230 the initial edit proposes 15 and the final one 230; for an empty
    // series they propose 1 and 999999999.
    const bool sinNotas = qNumerosLimites->eof() || f->isNull();
    if (ultima) {
        SerieFinal = codigo;
        qnDBEditNumeroFinal->setText(sinNotas ? QString::number(kUltimoNumero) : QString::number(f->asInteger()));
    } else {
        SerieInicial = codigo;
        qnDBEditNumeroInicial->setText(sinNotas ? QStringLiteral("1") : QString::number(f->asInteger()));
    }
}

void TFormAlbaranesEstadisticasArticulos::ProveedoresTodosClick()
{
    MarcarCasillaTodos(ProveedoresTodos, ProveedoresDesde, ProveedoresHasta, qnDBEditProveedorInicial,
                       qnDBEditProveedorFinal);
    // Clearing the edits also empties ProveedorInicial and ProveedorFinal through textChanged,
    // whether the box was just ticked or unticked, so no earlier limit survives the click.
    ProveedoresDesde->clear();
    ProveedoresHasta->clear();
}

void TFormAlbaranesEstadisticasArticulos::FabricantesTodosClick()
{
    MarcarCasillaTodos(FabricantesTodos, FabricantesDesde, FabricantesHasta, qnDBEditFabricanteInicial,
                       qnDBEditFabricanteFinal);
    // As with the suppliers, this empties FabricanteInicial and FabricanteFinal through
    // textChanged.
    FabricantesDesde->clear();
    FabricantesHasta->clear();
}

void TFormAlbaranesEstadisticasArticulos::BitBtnAceptarClick()
{
    // Typed numbers reach the public fields here. A text that is not a number widens its end of
    // the range: an empty final number becomes 999999999.
    NumeroInicial = entero(qnDBEditNumeroInicial->text(), 1);
    NumeroFinal = entero(qnDBEditNumeroFinal->text(), kUltimoNumero);
    accept();
}

void TFormAlbaranesEstadisticasArticulos::BitBtnCancelarClick()
{
    // Only series and numbers go back to their defaults; the supplier and manufacturer fields keep
    // their texts, so a caller must check the result before reading any field.
    SerieInicial = QStringLiteral("0000");
    SerieFinal = QStringLiteral("ZZZZ");
    NumeroInicial = 1;
    NumeroFinal = kUltimoNumero;
    reject();
}

int TFormAlbaranesEstadisticasArticulos::Ejecutar()
{
    // The defaults are set before the hook as well, so a substituted answer starts from the same
    // state as a user.
    FormShow();
    return EjecutarDialogo ? EjecutarDialogo(*this) : exec();
}

void TFormAlbaranesEstadisticasArticulos::done(int r)
{
    // accept and reject both end in done, so the query left open by a confirmed series is closed
    // here on either way out.
    if (qNumerosLimites->isActive())
        qNumerosLimites->close();
    QDialog::done(r);
}
