/*
 * Builds the small dialog that picks the type a listing moves to, together with two factories: one
 * for a type-list query and one for a grid on a data source. The query holds only type numbers
 * from the database; the name beside each number is calculated row by row by the function the
 * caller hands over. The dialog fills the query with the caller's statement, opens it as its last
 * step, and after acceptance the caller reads the answer through TipoElegido.
 */
#include "listings/mantenimiento/tformcambiartipolistado.h"

#include "controls/grid/tqndbgrid.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "listings/mantenimiento/catalogotiposlistado.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TqnIBQueryCalculada *CrearConsultaTiposListados(QObject *padre, std::function<QString(int)> nombre, const QString &titulo)
{
    auto *q = new TqnIBQueryCalculada(padre);
    q->setObjectName(QStringLiteral("qTiposListados"));
    // The name exists only in the program, not in the statement: onCalcFields below fills it for
    // each row, while TIPOLISTADO stays in the record but out of the grid.
    q->CamposCalculados = {data::FieldDef{QStringLiteral("NombreTipoListado"), data::FieldType::String, 50}};
    q->CamposOcultos = {QStringLiteral("TIPOLISTADO")};
    // The name function is moved into the handler because the query outlives this call. A null
    // type is looked up as 0.
    q->onCalcFields = [nombre = std::move(nombre)](data::DataSet &ds) {
        data::Field *tipo = ds.fieldByName(QStringLiteral("TIPOLISTADO"));
        ds.fieldByName(QStringLiteral("NombreTipoListado"))->setAsString(nombre(tipo->isNull() ? 0 : tipo->asInteger()));
    };
    // The calculated field can be given its title and width only once the query is open, so this
    // is done again after each opening.
    q->afterOpen = [titulo](data::DataSet &ds) {
        data::Field *campo = ds.fieldByName(QStringLiteral("NombreTipoListado"));
        campo->setDisplayLabel(titulo);
        campo->setDisplayWidth(60);
    };
    // Without a session the query is still built, but it has no database to open on.
    if (DatosSesion) {
        q->setDatabase(DatosSesion->BaseDatosTessara);
        q->setTransaction(DatosSesion->IBTransaccion);
    }
    return q;
}

TqnDBGrid *CrearRejillaListados(QWidget *padre, const char *nombre, data::DataSource *fuente)
{
    auto *g = new TqnDBGrid(padre);
    g->setObjectName(QLatin1String(nombre));
    g->GuardarColumnas = false;
    // Titles, widths and hidden columns come from the fields; the last column fills the grid.
    g->UseTFields = true;
    g->horizontalHeader()->setStretchLastSection(true);
    g->setDataSource(fuente);
    return g;
}

TFormCambiarTipoListado::TFormCambiarTipoListado(const QStringList &textoTipos, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCambiarTipoListado"));
    setWindowTitle(QStringLiteral("  Cambiar Tipo Listado"));
    resize(505, 414);

    qTiposListados = CrearConsultaTiposListados(this, NombreCortoAntiguoTipoListado, QStringLiteral("Nombre Tipo Listado"));
    qTiposListados->setSql(textoTipos);
    // The caller's statement must contain ParGrupoEmpresas, as it limits the types to the
    // session's company group.
    qTiposListados->setParam(QStringLiteral("ParGrupoEmpresas"), IdGrupoEmpresasSesion);
    dsTiposListados = new data::DataSource(this);
    dsTiposListados->setDataSet(qTiposListados);

    qnDBGridTipos = CrearRejillaListados(this, "qnDBGridTipos", dsTiposListados);
    LabelTipoActual = new QLabel(this);
    LabelListado = new QLabel(this);
    BotonAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BotonCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Seleccionar El Tipo donde Incluir el Listado"), this));
    auto *datos = new QGridLayout;
    datos->addWidget(new QLabel(QStringLiteral("Tipo Listado Actual: "), this), 0, 0);
    datos->addWidget(LabelTipoActual, 0, 1);
    datos->addWidget(new QLabel(QStringLiteral("Listado Seleccionado: "), this), 1, 0);
    datos->addWidget(LabelListado, 1, 1);
    raiz->addLayout(datos);
    raiz->addWidget(qnDBGridTipos, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BotonAceptar);
    botones->addWidget(BotonCancelar);
    raiz->addLayout(botones);

    // Opened last, when statement, parameter, data source and grid are all in place.
    qTiposListados->open();
}

int TFormCambiarTipoListado::TipoElegido() const
{
    // The query must still be open when this is asked: once closed, the answer is 0, the same as
    // for an empty list or a null type.
    if (!qTiposListados->isActive() || qTiposListados->recordCount() == 0)
        return 0;
    data::Field *f = qTiposListados->fieldByName(QStringLiteral("TIPOLISTADO"));
    return f->isNull() ? 0 : f->asInteger();
}
