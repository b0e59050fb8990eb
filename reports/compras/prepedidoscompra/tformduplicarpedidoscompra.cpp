/*
 * Asks how purchase orders should be made from a pre-order list: series, date and supplier. It
 * only collects the answers and creates no order; the caller reads the public fields and controls
 * after Ejecutar returns, while the dialog still exists. Confirming a series lookup fetches its
 * next number, and confirming a supplier stores its id and shows its name. Ejecutar runs FormShow
 * first, because the lookups need the session's company and group before the user searches in
 * them.
 */
#include "reports/compras/prepedidoscompra/tformduplicarpedidoscompra.h"
#include "reports/comun/controlesinforme.h"

#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatoscompras.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<TFormDuplicarPedidosCompra> FormDuplicarPedidosCompra;
// While empty, Ejecutar shows the real dialog; a function set here answers in its place and its
// result is returned as the dialog's.
std::function<int(TFormDuplicarPedidosCompra &dialogo)> TFormDuplicarPedidosCompra::EjecutarDialogo;

namespace {

const QStringList kMemo = {
    QStringLiteral(" Esta opción realiza pedidos de compra desde el listado de Pre-Pedidos seleccionado."),
    QStringLiteral(" A tener en cuenta:"),
    QStringLiteral("   - Si decide hacer los pedidos al Proveedor Habitual,"),
    QStringLiteral("     se agrupan/ordenan los artículos según su Proveedor Habitual y"),
    QStringLiteral("     se hace un Pedido a cada Proveedor."),
    QString(),
    QStringLiteral("   - Si decide hacer los pedidos al Proveedor Propuesto por el programa,"),
    QStringLiteral("     se agrupan/ordenan los artículos según su Proveedor Propuesto"),
    QStringLiteral("     y se hace un Pedido a cada Proveedor Propuesto."),
    QStringLiteral("                                                              "),
    QStringLiteral("   - Si seleccionamos un Proveedor, se realiza un único pedido al Proveedor seleccionado."),
    QString(),
};

// Reads a field of the row confirmed in a lookup. No result set, a closed one or an absent field
// gives an empty QVariant, which the callers turn into 0 or an empty text.
QVariant valorResultado(TqnDBEditLookup *e, const char *campo)
{
    data::DataSet *ds = e->DataSetResultado();
    const data::Field *f = ds && ds->isActive() ? ds->findField(QLatin1String(campo)) : nullptr;
    return f ? f->value() : QVariant();
}

TqnDBEditLookup *buscador(QWidget *padre, const char *nombre, const QStringList &sql, const QStringList &formato,
                          TOpcion filtro)
{
    auto *c = new TqnDBEditLookup(padre);
    c->setObjectName(QLatin1String(nombre));
    // Without a session module the lookup is still built, with no database, so the dialog can be
    // constructed anyway.
    c->DataBase = DatosSesion ? DatosSesion->BaseDatosTessara : nullptr;
    c->setSQL(sql);
    c->FormatoCampos = formato;
    c->setOpcionesBusqueda(filtro);
    c->Ventana_Scan_Grande = false;
    return c;
}

} // namespace

TFormDuplicarPedidosCompra::TFormDuplicarPedidosCompra(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDuplicarPedidosCompra"));
    setWindowTitle(QStringLiteral("Generar pedidos de Compra"));
    auto *l = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo1"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setPlainText(kMemo.join(QLatin1Char('\n')));
    l->addWidget(Memo, 1);

    auto *g = new QGridLayout;
    // Filtered by company, whereas the supplier lookup below is filtered by group of companies.
    // FormShow has to give each one the matching session value.
    qnDBEditLookupSerieDoc = buscador(
        this, "qnDBEditLookupSerieDoc",
        {QStringLiteral("SELECT Codigo, Nombre, IdSeriesDocumentos, DocumentoInterno"), QStringLiteral("FROM SeriesDocumentos"),
         QStringLiteral("WHERE (PEDIDOCOMPRASN = 1)")},
        {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Nombre")}, TOpcion::Filtrar_por_Empresa);
    g->addWidget(new QLabel(QStringLiteral("Serie"), this), 0, 0);
    g->addWidget(qnDBEditLookupSerieDoc, 0, 1);
    qnDBDateTimePickerFecha = new QDateTimeEdit(this);
    qnDBDateTimePickerFecha->setObjectName(QStringLiteral("qnDBDateTimePickerFecha"));
    qnDBDateTimePickerFecha->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    qnDBDateTimePickerFecha->setCalendarPopup(true);
    g->addWidget(new QLabel(QStringLiteral("Fecha"), this), 1, 0);
    g->addWidget(qnDBDateTimePickerFecha, 1, 1);
    l->addLayout(g);

    auto *grupo = new QGroupBox(QStringLiteral("  Realizar los Pedidos al Proveedor  "), this);
    auto *gg = new QGridLayout(grupo);
    RadioButtonProvHabitual = new QRadioButton(QStringLiteral("Proveedor Habitual"), grupo);
    RadioButtonProvHabitual->setObjectName(QStringLiteral("RadioButtonProvHabitual"));
    RadioButtonElegirProveedor = new QRadioButton(QStringLiteral("Elegir Proveedor"), grupo);
    RadioButtonElegirProveedor->setObjectName(QStringLiteral("RadioButtonElegirProveedor"));
    RadioButtonProvPropuesto = new QRadioButton(QStringLiteral("Proveedor Propuesto"), grupo);
    RadioButtonProvPropuesto->setObjectName(QStringLiteral("RadioButtonProvPropuesto"));
    const QStringList formatoProveedor = {QStringLiteral("CODIGO@7@Código"), QStringLiteral("NOMBRE@35@Nombre"),
                                          QStringLiteral("NIF@12@N.I.F."), QStringLiteral("RAZONSOCIAL@35@Razón Social"),
                                          QStringLiteral("TELEFONO1@15@Teléfono"), QStringLiteral("DIRECCION@35@Dirección")};
    qnDBEditLookupProveedor = buscador(
        grupo, "qnDBEditLookupProveedor",
        {QStringLiteral("SELECT CODIGO, NOMBRE, RAZONSOCIAL, DIRECCION, LOCALIDAD, PROVINCIA, CODIGOPOSTAL, NIF,"),
         QStringLiteral("  TELEFONO1, IDPROVEEDORES"),
         QStringLiteral("FROM PROVEEDORES")},
        formatoProveedor, TOpcion::Filtrar_por_Grupo_de_Empresas);
    LabelNombreProveedor = new QLabel(grupo);
    LabelNombreProveedor->setObjectName(QStringLiteral("LabelNombreProveedor"));
    gg->addWidget(RadioButtonProvHabitual, 0, 0);
    gg->addWidget(RadioButtonElegirProveedor, 1, 0);
    gg->addWidget(qnDBEditLookupProveedor, 1, 1);
    gg->addWidget(LabelNombreProveedor, 1, 2);
    gg->addWidget(RadioButtonProvPropuesto, 2, 0);
    // Hidden at the start since no option is checked yet; RadioButtonProvHabitualClick shows both
    // once "Elegir Proveedor" is clicked.
    qnDBEditLookupProveedor->setVisible(false);
    LabelNombreProveedor->setVisible(false);
    l->addWidget(grupo);

    controlesinforme::BotonesDialogo(this, l, BotonAceptar, "BotonAceptar", BotonCancelar, "BotonCancelar");
    resize(620, 460);

    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Tied to the confirmation of a row, so text merely typed in the field changes neither the
    // series nor its number.
    qnDBEditLookupSerieDoc->OnConfirmarCambios = [this](QObject *) { SerieConfirmada(); };
    qnDBEditLookupProveedor->OnConfirmarCambios = [this](QObject *) { ProveedorConfirmado(); };
    // The tags are 1 for usual, 2 for proposed and 3 for chosen supplier. The clicked signal comes
    // from user actions only, so checking a button from code does not run the handler.
    connect(RadioButtonProvHabitual, &QRadioButton::clicked, this, [this] { RadioButtonProvHabitualClick(1); });
    connect(RadioButtonProvPropuesto, &QRadioButton::clicked, this, [this] { RadioButtonProvHabitualClick(2); });
    connect(RadioButtonElegirProveedor, &QRadioButton::clicked, this, [this] { RadioButtonProvHabitualClick(3); });
}

TFormDuplicarPedidosCompra::~TFormDuplicarPedidosCompra()
{
    // Clears the global pointer only if it refers to this dialog; one that already points to a
    // newer dialog is left alone.
    if (FormDuplicarPedidosCompra == this)
        FormDuplicarPedidosCompra = nullptr;
}

// Ejecutar calls this on each run, so the date starts at the current moment even if the dialog
// object is used again.
void TFormDuplicarPedidosCompra::FormShow()
{
    qnDBEditLookupSerieDoc->ValorGrupoEmpresas = IdEmpresaSesion;
    qnDBEditLookupProveedor->ValorGrupoEmpresas = IdGrupoEmpresasSesion;
    qnDBDateTimePickerFecha->setDateTime(QDateTime::currentDateTime());
    // The series field starts empty: no series is confirmed until the user picks one.
}

void TFormDuplicarPedidosCompra::SerieConfirmada()
{
    // Becomes 0 when the lookup has no result row, and the number is then asked for series 0.
    IdSeriePedidos = valorResultado(qnDBEditLookupSerieDoc, "IDSERIESDOCUMENTOS").toInt();
    if (!DatosCompras)
        return;
    FinOperacion fin = FinOperacion::Hecha;
    // The company passed is the one FormShow stored in the lookup, so the number belongs to the
    // same company the series was filtered by.
    const int numero = DatosCompras->ObtenerNumeroPrePedidoCompra(qnDBEditLookupSerieDoc->ValorGrupoEmpresas,
                                                                  IdSeriePedidos, 0, &fin);
    // A database error keeps the number read before; any other failure leaves 0.
    if (fin != FinOperacion::ErrorBaseDatos)
        NumeroInicialSerie = numero;
}

// Any click starts the supplier choice afresh, also a second click on "Elegir Proveedor". This way
// an id picked earlier never stays behind when the orders go to the usual or proposed suppliers.
void TFormDuplicarPedidosCompra::RadioButtonProvHabitualClick(int tag)
{
    IdProveedorSeleccionado = 0;
    qnDBEditLookupProveedor->setText(QString());
    LabelNombreProveedor->clear();
    qnDBEditLookupProveedor->setVisible(tag == 3);
    LabelNombreProveedor->setVisible(tag == 3);
}

void TFormDuplicarPedidosCompra::ProveedorConfirmado()
{
    // Id and name come from the same result row, so the label shows the supplier that will be
    // used; without a row they become 0 and empty.
    IdProveedorSeleccionado = valorResultado(qnDBEditLookupProveedor, "IDPROVEEDORES").toInt();
    LabelNombreProveedor->setText(valorResultado(qnDBEditLookupProveedor, "NOMBRE").toString());
}

int TFormDuplicarPedidosCompra::Ejecutar()
{
    // Has to come before the dialog is shown or answered, since both ways rely on the company
    // filters and the date it sets.
    FormShow();
    return EjecutarDialogo ? EjecutarDialogo(*this) : exec();
}
