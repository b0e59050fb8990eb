/*
 * Builds the dialog that asks for the EDI invoice file and for the invoices that go into it, and
 * works out the file name a company proposes. The dialog writes no file itself: its buttons only
 * accept or reject, and the caller reads the edit and the radio group after it closes. The
 * constructor lays out and wires the controls, the "..." button runs a file dialog over the edit,
 * and a free function joins the company's EDI folder with one of two fixed tails.
 */
#include "reports/facturas/resumenfacturas/tformexportardatosedi.h"

#include "controls/buttons/tqnradiogroup.h"
#include "core/mensajes/presentadormensajes.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormExportarDatosEDI::TFormExportarDatosEDI(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormExportarDatosEDI"));
    setWindowTitle(QStringLiteral("  Exportar Datos EDI"));
    auto *l = new QVBoxLayout(this);
    LabelTitulo = new QLabel(QStringLiteral("Exportar Datos E.D.I."), this);
    LabelTitulo->setObjectName(QStringLiteral("LabelTitulo"));
    LabelTitulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    l->addWidget(LabelTitulo);

    auto *fila = new QHBoxLayout;
    auto *etiqueta = new QLabel(QStringLiteral("Nombre de Fichero"), this);
    EditFichero = new QLineEdit(this);
    EditFichero->setObjectName(QStringLiteral("EditFichero"));
    EditFichero->setMinimumWidth(380);
    etiqueta->setBuddy(EditFichero);
    BotonFichero = new QPushButton(QStringLiteral("..."), this);
    BotonFichero->setObjectName(QStringLiteral("BotonFichero"));
    // A push button in a QDialog is auto-default, so Enter would press this one while it has the
    // focus; with that off, Enter stays with the generate button made default below.
    BotonFichero->setAutoDefault(false);
    fila->addWidget(etiqueta);
    fila->addWidget(EditFichero, 1);
    fila->addWidget(BotonFichero);
    l->addLayout(fila);

    RadioGroupTipoEdi = new TqnRadioGroup(this);
    RadioGroupTipoEdi->setObjectName(QStringLiteral("RadioGroupTipoEdi"));
    RadioGroupTipoEdi->setTitle(QStringLiteral("  Exportar Facturas  "));
    RadioGroupTipoEdi->setColumns(2);
    RadioGroupTipoEdi->setItems({QStringLiteral("Todas"), QStringLiteral("Las Seleccionadas")});
    // The caller reads the choice as an index, 0 for the first item and 1 for the second, so the
    // order of the items must not change.
    RadioGroupTipoEdi->setItemIndex(0);
    l->addWidget(RadioGroupTipoEdi);

    MemoNota = new QPlainTextEdit(this);
    MemoNota->setObjectName(QStringLiteral("MemoNota"));
    MemoNota->setReadOnly(true);
    MemoNota->setPlainText(QStringLiteral(
        "Este proceso genera los ficheros ASCII para el envío por E.D.I. de las facturas seleccionadas, "
        "en el sistema INVOIC del proveedor de E.D.I.\n"
        "Deben estar rellenos los campos E.D.I. de las fichas de los clientes y de la empresa.\n"
        "El propio proceso avisa de los datos obligatorios que falten, y pregunta antes de volver a "
        "enviar una factura ya enviada."));
    MemoNota->setMaximumHeight(110);
    l->addWidget(MemoNota);

    auto *botones = new QHBoxLayout;
    BotonGenerar = new QPushButton(QStringLiteral("&Generar Fichero"), this);
    BotonGenerar->setObjectName(QStringLiteral("BotonGenerar"));
    BotonGenerar->setToolTip(QStringLiteral("Genera los ficheros EDI"));
    BotonGenerar->setDefault(true);
    BotonCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BotonCancelar->setObjectName(QStringLiteral("BotonCancelar"));
    botones->addStretch(1);
    botones->addWidget(BotonGenerar);
    botones->addWidget(BotonCancelar);
    l->addLayout(botones);

    connect(BotonGenerar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotonFichero, &QPushButton::clicked, this, &TFormExportarDatosEDI::ElegirFichero);
}

void TFormExportarDatosEDI::ElegirFichero()
{
    DialogoFichero dialogo;
    dialogo.modo = DialogoFichero::Modo::Guardar;
    dialogo.titulo = QStringLiteral("Nombre de Fichero");
    dialogo.filtro = QStringLiteral("Facturas EDI (*.fic)");
    dialogo.extension = QStringLiteral("fic");
    const QFileInfo actual(EditFichero->text());
    // A name typed without a folder gives "." here, the current directory; an empty edit passes no
    // folder at all.
    dialogo.carpeta = EditFichero->text().isEmpty() ? QString() : actual.path();
    dialogo.nombre = actual.fileName();
    if (const std::optional<QString> elegido = PresentadorMensajes().fichero(dialogo))
        EditFichero->setText(*elegido);
}

QString FicheroEDIPorDefecto(const QString &carpeta, bool influyeEdi)
{
    // Blanks go first and then each trailing slash, because both tails begin with one: "/edi//"
    // becomes "/edi" and, without the provider's layout, "/edi/Send/Planos/INVOIC.FIC". An empty
    // folder, or "/" alone, leaves just the tail, a path from the root.
    QString ruta = carpeta.trimmed();
    while (ruta.endsWith(QLatin1Char('/')))
        ruta.chop(1);
    return ruta + (influyeEdi ? QStringLiteral("/ENVIO/INVOIC.FIC") : QStringLiteral("/Send/Planos/INVOIC.FIC"));
}
