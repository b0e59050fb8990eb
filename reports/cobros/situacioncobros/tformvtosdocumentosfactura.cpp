/*
 * Shows the collection documents linked to one sales invoice, a tab for each, with the data of the
 * chosen document and the due dates it covers. The constructor builds the queries and widgets
 * once; Abrir then runs the document query for an invoice, lays out the tabs and shows the first
 * document. A tab change moves the cursor of that same query and refreshes the shared fields below
 * the tabs. mostrarDocumento stores the id and state flags of the current record, and
 * CargarVencimientosDocumento reads them, so it has to run second.
 */
#include "reports/cobros/situacioncobros/tformvtosdocumentosfactura.h"

#include "controls/grid/tqndbgrid.h"
#include "core/components/tqnibquery.h"
#include "core/modules/disenocampos.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/text/numberformat.h"
#include "reports/cobros/situacioncobros/consultasituacioncobros.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds a display box: read-only because the window shows the document and writes nothing back.
// The parent owns it, so nobody deletes it by hand.
QLineEdit *campo(QWidget *padre, const char *nombre)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(true);
    return e;
}

// A query of the window on the session's database.
TqnIBQuery *consulta(QObject *padre, const char *nombre, const QStringList &sql)
{
    auto *q = new TqnIBQuery(padre);
    q->setObjectName(QLatin1String(nombre));
    q->setSql(sql);
    // Without a session the query is still created, only with no database assigned, so the window
    // can be constructed before one exists.
    if (DatosSesion)
        q->setDatabase(DatosSesion->BaseDatosTessara);
    return q;
}

} // namespace

TFormVtosDocumentosFactura::TFormVtosDocumentosFactura(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormVtosDocumentosFactura"));
    setWindowTitle(QStringLiteral("  Facturas Asociadas al Cobro"));
    // The join through the invoice's due dates yields one row per due date, so a document paying
    // two of them comes twice. No column of G is selected, which makes those repeated rows
    // identical. The left joins keep documents that have no customer or portfolio, and the id in
    // the ORDER BY fixes the order among equal due dates.
    qDocumentos = consulta(this, "qDocumentos", {
        QStringLiteral("SELECT D.IDDOCUMENTOSCOBRO, D.NUMERODOCUMENTO, D.IMPORTE AS IMPORTEDOCUMENTO,"),
        QStringLiteral("  D.FECHAVENCIMIENTO AS FECHAVTOREAL, D.FECHAREMESA, D.ESTADO, D.OBSERVACIONES,"),
        QStringLiteral("  D.CLIENTE AS CLIENTEORIGEN, D.BANCOREMESA, D.MOVIMIENTODEVOLUCION, D.REMESA,"),
        QStringLiteral("  C.CODIGO AS CODIGOCLIENTE, C.NOMBRE AS NOMBRECLIENTE, D.SERIE AS CODIGOSERIE,"),
        QStringLiteral("  CA.CODIGO AS CODIGOCARTERA, CA.NOMBRE AS NOMBRECARTERA"),
        QStringLiteral("FROM DOCUMENTOSCOBRO D"),
        QStringLiteral("  JOIN LINEASGIROSFACTURAVENTA G ON G.DOCUMENTOCOBRO = D.IDDOCUMENTOSCOBRO"),
        QStringLiteral("  LEFT JOIN CLIENTES C ON C.IDCLIENTES = D.CLIENTE"),
        QStringLiteral("  LEFT JOIN CARTERAS CA ON CA.IDCARTERAS = D.CARTERA"),
        QStringLiteral("WHERE G.FACTURAVENTA = :ParIdFactura"),
        QStringLiteral("ORDER BY D.FECHAVENCIMIENTO, D.IDDOCUMENTOSCOBRO")});
    // Filtered by document and not by invoice: when one document also pays due dates of other
    // invoices, those rows appear too. The aliases NUMEROVTO, FECHAVTO and IMPORTEVTO are the
    // field names the grid columns use.
    qVtosDocumento = consulta(this, "qVtosDocumento", {
        QStringLiteral("SELECT SF.CODIGO, FV.NUMERO, FV.FECHAALTAFACTURA, FV.IDFACTURASVENTA, FV.REFERENCIAALBARAN,"),
        QStringLiteral("  G.NUMEROVENCIMIENTO AS NUMEROVTO, G.FECHAVENCIMIENTO AS FECHAVTO, G.IMPORTE AS IMPORTEVTO,"),
        QStringLiteral("  FV.CLIENTE, FV.EMPRESA, C.CODIGO AS CODIGOCLIENTE, C.NOMBRE"),
        QStringLiteral("FROM LINEASGIROSFACTURAVENTA G"),
        QStringLiteral("  JOIN FACTURASVENTA FV ON FV.IDFACTURASVENTA = G.FACTURAVENTA"),
        QStringLiteral("  LEFT JOIN SERIESFACTURAS SF ON SF.IDSERIESFACTURAS = FV.SERIEFACTURA"),
        QStringLiteral("  LEFT JOIN CLIENTES C ON C.IDCLIENTES = FV.CLIENTE"),
        QStringLiteral("WHERE G.DOCUMENTOCOBRO = :DocumentoCobro"),
        QStringLiteral("ORDER BY SF.CODIGO, FV.NUMERO, G.NUMEROVENCIMIENTO")});
    // The due dates that come from no sales invoice, limited to one company as well as to the
    // document.
    qVtosDocumentoNoFactura = consulta(this, "qVtosDocumentoNoFactura", {
        QStringLiteral("SELECT L.NUMEROVTO, L.FECHAVTO, L.IMPORTEVTO, G.EMPRESA, G.NOMBRECLIENTE, L.DOCUMENTOCOBRO"),
        QStringLiteral("FROM LINEASGIROSNOFACTURAVENTA L"),
        QStringLiteral("  JOIN GIROSNOFACTURASVENTA G ON G.IDGIROSNOFACTURASVENTA = L.GIRONOFACTURAVENTA"),
        QStringLiteral("WHERE G.EMPRESA = :Empresa AND L.DOCUMENTOCOBRO = :IdDocumento"),
        QStringLiteral("ORDER BY L.DOCUMENTOCOBRO, L.NUMEROVTO, L.FECHAVTO")});
    // The inner join returns no row when the document has no customer.
    qClienteDevolucion = consulta(this, "qClienteDevolucion", {
        QStringLiteral("SELECT C.CODIGO, C.NOMBRE"),
        QStringLiteral("FROM DOCUMENTOSCOBRO D"),
        QStringLiteral("  JOIN CLIENTES C ON C.IDCLIENTES = D.CLIENTE"),
        QStringLiteral("WHERE D.IDDOCUMENTOSCOBRO = :ParIdDocumento")});
    // The due dates' amounts show as money in the company currency.
    for (TqnIBQuery *q : {qVtosDocumento, qVtosDocumentoNoFactura})
        q->beforeOpen = [](data::DataSet &ds) {
            // Set as a hook because these queries are closed and reopened for each document; the
            // currency is read at every opening, not when the window is built.
            AplicarDiseno(ds, MonedaEmpresaSesion, MonedaEmpresaSesion, {{ClaseCampo::Importe, {"IMPORTEVTO"}}}, true);
        };
    dsDocumentos = new data::DataSource(this);
    dsDocumentos->setDataSet(qDocumentos);
    dsVtosDocumento = new data::DataSource(this);
    dsVtosDocumento->setDataSet(qVtosDocumento);

    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Facturas Asociadas al Cobro"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    raiz->addWidget(titulo);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    LabelCodigoCliente = new QLabel(this);
    LabelCodigoCliente->setObjectName(QStringLiteral("LabelCodigoCliente"));
    LabelNombreCliente = new QLabel(this);
    LabelNombreCliente->setObjectName(QStringLiteral("LabelNombreCliente"));
    cliente->addWidget(LabelCodigoCliente);
    cliente->addWidget(LabelNombreCliente, 1);
    raiz->addLayout(cliente);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages stay empty: the boxes and the grid sit below the tab control and are refilled for
    // the chosen document. Abrir walks the same ten indexes, so both loops must keep the same
    // limit. Index 0 is TabSheet1.
    for (int i = 1; i <= 10; ++i) {
        auto *t = new QWidget(PageControl1);
        t->setObjectName(QStringLiteral("TabSheet%1").arg(i));
        PageControl1->addTab(t, QString());
    }
    raiz->addWidget(PageControl1);
    auto *datos = new QGridLayout;
    EditImporte = campo(this, "EditImporte");
    EditCodigoCartera = campo(this, "EditCodigoCartera");
    EditNombreCartera = campo(this, "EditNombreCartera");
    EditObservaciones = campo(this, "EditObservaciones");
    EditFechaVto = campo(this, "EditFechaVto");
    EditNumeroDocumento = campo(this, "EditNumeroDocumento");
    datos->addWidget(new QLabel(QStringLiteral("Importe"), this), 0, 0);
    datos->addWidget(EditImporte, 0, 1);
    datos->addWidget(new QLabel(QStringLiteral("Cartera"), this), 0, 2);
    datos->addWidget(EditCodigoCartera, 0, 3);
    datos->addWidget(EditNombreCartera, 0, 4);
    datos->addWidget(new QLabel(QStringLiteral("Fecha Vto. Cobro"), this), 1, 0);
    datos->addWidget(EditFechaVto, 1, 1);
    datos->addWidget(new QLabel(QStringLiteral("Nº. Doc. Cobro"), this), 1, 2);
    datos->addWidget(EditNumeroDocumento, 1, 3);
    datos->addWidget(new QLabel(QStringLiteral("Observaciones"), this), 2, 0);
    datos->addWidget(EditObservaciones, 2, 1, 1, 4);
    raiz->addLayout(datos);

    LabelInformacionDocumento = new QLabel(this);
    LabelInformacionDocumento->setObjectName(QStringLiteral("LabelInformacionDocumento"));
    LabelInformacionDocumento->hide();
    raiz->addWidget(LabelInformacionDocumento);
    qnDBGridVtosDocumentoCobro = new TqnDBGrid(this);
    qnDBGridVtosDocumentoCobro->setObjectName(QStringLiteral("qnDBGridVtosDocumentoCobro"));
    // In each entry the text before the first tab character must be a field of qVtosDocumento, and
    // the last part is the heading: CODIGO, the series code, shows as "Serie".
    qnDBGridVtosDocumentoCobro->Selected = {
        QStringLiteral("CODIGO\t4\tSerie"),           QStringLiteral("NUMERO\t7\tNúmero"),
        QStringLiteral("REFERENCIAALBARAN\t25\tReferencia"), QStringLiteral("FECHAALTAFACTURA\t12\tFecha Factura"),
        QStringLiteral("NUMEROVTO\t5\tN. Vto."),      QStringLiteral("FECHAVTO\t12\tFecha Vto."),
        QStringLiteral("IMPORTEVTO\t15\tImporte")};
    qnDBGridVtosDocumentoCobro->setRowSelect(true);
    qnDBGridVtosDocumentoCobro->setDataSource(dsVtosDocumento);
    qnDBGridVtosDocumentoCobro->ApplySelected();
    raiz->addWidget(qnDBGridVtosDocumentoCobro, 1);
    BotonCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    BotonCerrar->setObjectName(QStringLiteral("BotonCerrar"));
    raiz->addWidget(BotonCerrar, 0, Qt::AlignRight);
    // Rejecting ends in done, as Escape does, so the closing work there runs on these paths too.
    connect(BotonCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the pages are added, because adding the first tab already emits
    // currentChanged.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFormVtosDocumentosFactura::PageControl1Change);
    resize(760, 520);
}

// Copies the current record of qDocumentos to the window, so the cursor must stand on a row. The
// two flags test for null and not for a value: any remittance or return movement stored in the
// document sets them.
void TFormVtosDocumentosFactura::mostrarDocumento()
{
    auto texto = [this](const char *c) { return qDocumentos->fieldByName(QLatin1String(c))->asString(); };
    Remesa = !qDocumentos->fieldByName(QStringLiteral("REMESA"))->isNull();
    Devolucion = !qDocumentos->fieldByName(QStringLiteral("MOVIMIENTODEVOLUCION"))->isNull();
    IdDocumentoCobro = qDocumentos->fieldByName(QStringLiteral("IDDOCUMENTOSCOBRO"))->asInteger();
    LabelCodigoCliente->setText(texto("CODIGOCLIENTE"));
    LabelNombreCliente->setText(texto("NOMBRECLIENTE"));
    EditImporte->setText(
        text::formatFloat(QStringLiteral("#,##0.00"), qDocumentos->fieldByName(QStringLiteral("IMPORTEDOCUMENTO"))->asFloat()));
    EditCodigoCartera->setText(texto("CODIGOCARTERA"));
    EditNombreCartera->setText(texto("NOMBRECARTERA"));
    EditObservaciones->setText(texto("OBSERVACIONES"));
    EditFechaVto->setText(qDocumentos->fieldByName(QStringLiteral("FECHAVTOREAL"))->asDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    EditNumeroDocumento->setText(texto("NUMERODOCUMENTO"));
}

// Can be called again for another invoice, since it closes the query and rebuilds the tab list.
// idEmpresa does not narrow the documents; it only serves the later search for due dates without
// an invoice.
void TFormVtosDocumentosFactura::Abrir(int idFactura, int idEmpresa)
{
    qDocumentos->close();
    qDocumentos->setParam(QStringLiteral("ParIdFactura"), idFactura);
    qDocumentos->open();
    qDocumentos->first();
    IdEmpresa = idEmpresa;
    // One tab per document, at most ten: a document comes once per due date it pays.
    QList<DocumentoFactura> filas;
    for (qDocumentos->first(); !qDocumentos->eof(); qDocumentos->next())
        filas.append({qDocumentos->fieldByName(QStringLiteral("IDDOCUMENTOSCOBRO"))->asInteger(),
                      qDocumentos->fieldByName(QStringLiteral("NUMERODOCUMENTO"))->asInteger(),
                      qDocumentos->fieldByName(QStringLiteral("CODIGOSERIE"))->asString()});
    const auto pestanas = PestanasDocumentos(filas);
    // Kept parallel to the tabs: position i holds the id of the document on tab i, which is how a
    // tab change finds its record.
    Id_Documentos.clear();
    // Hiding tabs and setting the index can emit currentChanged, which would load documents while
    // the list is half filled. The block lasts to the end of the method, so the first document is
    // loaded explicitly below.
    const QSignalBlocker bloqueo(PageControl1);
    for (int i = 0; i < 10; ++i) {
        // With three documents, tabs 0 to 2 show and 3 to 9 are hidden. With none, tab 0 stays
        // visible with no title and Id_Documentos stays empty.
        const bool hay = i < pestanas.size() || i == 0;
        PageControl1->setTabVisible(i, hay);
        PageControl1->setTabText(i, i < pestanas.size() ? pestanas.at(i).second : QString());
        if (i < pestanas.size())
            Id_Documentos << QString::number(pestanas.at(i).first);
    }
    // The loop above left the cursor past the last row, and mostrarDocumento reads the current
    // one.
    qDocumentos->first();
    PageControl1->setCurrentIndex(0);
    if (!qDocumentos->eof())
        mostrarDocumento();
    CargarVencimientosDocumento();
    EditObservaciones->setFocus();
}

void TFormVtosDocumentosFactura::PageControl1Change(int pagina)
{
    // Leaves the window as it is before the first opening, for the index -1 that Qt sends when no
    // tab is current, and for the untitled tab of an invoice without documents.
    if (!qDocumentos->isActive() || pagina < 0 || pagina >= Id_Documentos.size())
        return;
    // The ids are kept as text and turned back into numbers to match the key. If the document has
    // several rows, any of them serves, as they are identical.
    if (qDocumentos->locate(QStringLiteral("IDDOCUMENTOSCOBRO"), Id_Documentos.at(pagina).toInt())) {
        mostrarDocumento();
        CargarVencimientosDocumento();
    }
}

// Looks for invoice due dates first and falls back only when there are none. It depends on
// IdDocumentoCobro, Devolucion, Remesa and IdEmpresa being set beforehand.
void TFormVtosDocumentosFactura::CargarVencimientosDocumento()
{
    LabelInformacionDocumento->hide();
    qVtosDocumento->close();
    qVtosDocumento->setParam(QStringLiteral("DocumentoCobro"), IdDocumentoCobro);
    qVtosDocumento->open();
    // The query is left open here because the grid reads its rows through dsVtosDocumento.
    if (!qVtosDocumento->isEmpty())
        return;
    qVtosDocumento->close();
    LabelInformacionDocumento->setText(AvisoDocumento(Devolucion, Remesa));
    LabelInformacionDocumento->show();
    // The return is tested first, so a document with both a remittance and a return movement takes
    // this branch; Remesa only influences the notice.
    if (Devolucion) {
        qnDBGridVtosDocumentoCobro->hide();
        qClienteDevolucion->close();
        qClienteDevolucion->setParam(QStringLiteral("ParIdDocumento"), IdDocumentoCobro);
        qClienteDevolucion->open();
    } else {
        qVtosDocumentoNoFactura->close();
        qVtosDocumentoNoFactura->setParam(QStringLiteral("IdDocumento"), IdDocumentoCobro);
        qVtosDocumentoNoFactura->setParam(QStringLiteral("Empresa"), IdEmpresa);
        qVtosDocumentoNoFactura->open();
    }
}

// Accepting and rejecting both pass through here, so the queries that depend on the chosen
// document are closed however the dialog ends. The base call must remain, as it hides the window
// and stores the result.
void TFormVtosDocumentosFactura::done(int resultado)
{
    for (TqnIBQuery *q : {qVtosDocumento, qVtosDocumentoNoFactura, qClienteDevolucion})
        q->close();
    QDialog::done(resultado);
}
