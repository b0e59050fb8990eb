/*
 * Builds the extended selection dialog from a table of ranges and passes the result on to the
 * consumption criteria. One loop turns a table entry into two lookups, an "all" box and, where the
 * entry names them, two read-only name edits. Text in a lookup goes straight into the public code
 * field chosen by its tag, so the fields are current before the dialog closes. CopiarEn then moves
 * codes and boxes into ParametrosConsumos. The range table, the box list and the field list must
 * keep the same order, since one index links them.
 */
#include "reports/articulos/consumos/tformseleccionampliada.h"

#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/servicios/seleccion.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/articulos/consumos/consultaconsumos.h"
#include "reports/comun/controlesinforme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Captions can hold accents and are read as UTF-8, while object names, table and key are plain
// Latin-1. nombreDesde and nombreHasta are null together when a range has no name edits.
struct Rango
{
    const char *titulo, *desde, *hasta, *tabla, *clave;
    int anchoCodigo, anchoNombre;
    const char *tituloNombre, *casilla, *todos, *nombreDesde, *nombreHasta;
};

// The ranges by tag pair, in the order of the dialog.
const Rango kRangos[] = {
    {" Proveedor Habitual  ", "ProveedoresDesde", "ProveedoresHasta", "PROVEEDORES", "IDPROVEEDORES", 7, 35, "Proveedor",
     "ProveedoresTodos", "Todos", "qnDBEditProveedorInicial", "qnDBEditProveedorFinal"},
    {" Fabricante  ", "FabricantesDesde", "FabricantesHasta", "FABRICANTES", "IDFABRICANTES", 4, 35, "Fabricante",
     "FabricantesTodos", "Todos", "qnDBEditFabricanteInicial", "qnDBEditFabricanteFinal"},
    {" Gamas ", "GamasDesde", "GamasHasta", "GAMAS", "IDGAMAS", 4, 35, "Gama", "CBGamasTodas", "Todas",
     "qnDBEditGamaInicial", "qnDBEditGamaFinal"},
    {" Marcas ", "MarcasDesde", "MarcasHasta", "MARCAS", "IDMARCAS", 4, 35, "Marca", "CBMarcasTodas", "Todas",
     "qnDBEditMarcaInicial", "qnDBEditMarcaFinal"},
    {" Grupo Familias  ", "GruposFamiliasDesde", "GruposFamiliasHasta", "GRUPOSFAMILIAS", "IDGRUPOSFAMILIAS", 4, 35,
     "Grupo Familia", "CheckBoxGruposFamiliasTodos", "Todos", "qnDBEditGrupoFamiliaInicial", "qnDBEditGrupoFamiliaFinal"},
    {" Actividades ", "ActividadesDesde", "ActividadesHasta", "ACTIVIDADESARTICULOS", "IDACTIVIDADESARTICULOS", 4, 35,
     "Actividad", "CheckBoxActividadesTodas", "Todas", "qnDBEditActividadInicial", "qnDBEditActividadFinal"},
    {" Familias", "FamiliasDesde", "FamiliasHasta", "FAMILIASARTICULOS", "IDFAMILIASARTICULOS", 4, 35, "Familia",
     "FamiliasTodas", "Todas", nullptr, nullptr},
    {"  Artículos", "ArticulosDesde", "ArticulosHasta", "ARTICULOS", "IDARTICULOS", 18, 50, "Artículo", "ArticulosTodos",
     "Todos", nullptr, nullptr},
};

} // namespace

TFormSeleccionAmpliada::TFormSeleccionAmpliada(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSeleccionAmpliada"));
    setWindowTitle(QStringLiteral("Selección Ampliada"));
    auto *principal = new QVBoxLayout(this);
    PanelCentral = new QWidget(this);
    PanelCentral->setObjectName(QStringLiteral("PanelCentral"));
    auto *g = new QGridLayout(PanelCentral);
    auto *consumos = new QGroupBox(QStringLiteral("   Consumos  "), PanelCentral);
    auto *gc = new QGridLayout(consumos);
    // Entry r receives the box of range r, so this order has to follow kRangos; a swapped pair
    // would make CopiarEn report one range's "all" as another's.
    QCheckBox **cajas[] = {&ProveedoresTodos, &FabricantesTodos, &CBGamasTodas, &CBMarcasTodas,
                           &CheckBoxGruposFamiliasTodos, &CheckBoxActividadesTodas, &FamiliasTodas, &ArticulosTodos};
    int fila = 0, filaConsumos = 0;
    for (int r = 0; r < 8; ++r) {
        const Rango &d = kRangos[r];
        // Families and articles, the last two entries, go inside the Consumos group, which has its
        // own grid and row counter. f is a reference so that the increment at the end of the pass
        // advances the right counter.
        const bool enConsumos = r >= 6;
        QGridLayout *destino = enConsumos ? gc : g;
        QWidget *padre = enConsumos ? static_cast<QWidget *>(consumos) : PanelCentral;
        int &f = enConsumos ? filaConsumos : fila;
        destino->addWidget(new QLabel(QString::fromUtf8(d.titulo), padre), f, 0);
        for (int lado = 0; lado < 2; ++lado) {
            // Tags number the range ends in pairs: brands are r = 3, so their lookups get 6 and 7,
            // which campo() maps to MarcaInicial and MarcaFinal.
            const int tag = r * 2 + lado;
            auto *b = new TqnDBEditLookup(padre);
            b->setObjectName(QLatin1String(lado ? d.hasta : d.desde));
            b->DataBase = DatosSesion ? DatosSesion->BaseDatosTessara : nullptr;
            // For brands this reads SELECT CODIGO, NOMBRE, IDMARCAS FROM MARCAS.
            b->setSQL({QStringLiteral("SELECT CODIGO,"), QStringLiteral("NOMBRE,"), QLatin1String(d.clave),
                       QStringLiteral("FROM ") + QLatin1String(d.tabla)});
            // Each entry is field, width and caption: brands give CODIGO@4@Código and
            // NOMBRE@35@Marca.
            b->FormatoCampos = {QStringLiteral("CODIGO@%1@Código").arg(d.anchoCodigo),
                                QStringLiteral("NOMBRE@%1@%2").arg(d.anchoNombre).arg(QString::fromUtf8(d.tituloNombre))};
            b->setOpcionesBusqueda(TOpcion::Filtrar_por_Grupo_de_Empresas);
            // The company group is read each time the lookup is entered, so a value that changes
            // after the dialog is built is still picked up.
            b->OnEnter = [b](QObject *) { b->ValorGrupoEmpresas = IdGrupoEmpresasSesion; };
            // textChanged also fires when code sets the text, so the field follows changes that
            // nobody typed.
            connect(b, &QLineEdit::textChanged, this, [this, tag](const QString &t) { campo(tag) = t; });
            Buscadores[tag] = b;
            // Grid columns are label 0, from 1, its name 2, to 3, its name 4 and box 5; without
            // name edits, 2 and 4 stay empty.
            destino->addWidget(b, f, 1 + lado * 2);
            if (d.nombreDesde) {
                auto *n = new QLineEdit(padre);
                n->setObjectName(QLatin1String(lado ? d.nombreHasta : d.nombreDesde));
                n->setReadOnly(true);
                Nombres[tag] = n;
                destino->addWidget(n, f, 2 + lado * 2);
                // The name is blanked when there is no open result or it has no NOMBRE column, so
                // the name of an earlier code does not stay beside a new one.
                b->OnConfirmarCambios = [b, n](QObject *) {
                    const data::Field *nombre = b->DataSetResultado() && b->DataSetResultado()->isActive()
                                                    ? b->DataSetResultado()->findField(QStringLiteral("NOMBRE"))
                                                    : nullptr;
                    n->setText(nombre ? nombre->asString() : QString());
                };
            }
        }
        auto *todos = new QCheckBox(QLatin1String(d.todos), padre);
        todos->setObjectName(QLatin1String(d.casilla));
        *cajas[r] = todos;
        destino->addWidget(todos, f++, 5);
        // Nombres has entries only for tags 0 to 11; the last two ranges must pass null here, as
        // their tags would read past its end.
        QLineEdit *nd = d.nombreDesde ? Nombres[r * 2] : nullptr;
        QLineEdit *nh = d.nombreDesde ? Nombres[r * 2 + 1] : nullptr;
        TqnDBEditLookup *bd = Buscadores[r * 2], *bh = Buscadores[r * 2 + 1];
        // setChecked does not emit clicked, so the starting state is applied by the direct call
        // below.
        connect(todos, &QCheckBox::clicked, this, [todos, bd, bh, nd, nh] { MarcarCasillaTodos(todos, bd, bh, nd, nh); });
        todos->setChecked(true);
        MarcarCasillaTodos(todos, bd, bh, nd, nh);
    }
    // The frame's dates: the sheet's period is the listing's, so they stay hidden.
    auto *etiquetaFechas = new QLabel(QStringLiteral("Fechas "), consumos);
    FechasInicial = new QDateEdit(consumos);
    FechasInicial->setObjectName(QStringLiteral("FechasInicial"));
    FechasFinal = new QDateEdit(consumos);
    FechasFinal->setObjectName(QStringLiteral("FechasFinal"));
    CheckBoxFechasTodas = new QCheckBox(QStringLiteral("Todas"), consumos);
    CheckBoxFechasTodas->setObjectName(QStringLiteral("CheckBoxFechasTodas"));
    CheckBoxFechasTodas->setChecked(true);
    // The date box stays ticked while hidden, so unless other code changes it CopiarEn reports all
    // dates.
    MarcarCasillaTodos(CheckBoxFechasTodas, FechasInicial, FechasFinal);
    for (QWidget *w : std::initializer_list<QWidget *>{etiquetaFechas, FechasInicial, FechasFinal, CheckBoxFechasTodas})
        w->hide();
    // The loop has used rows 0 to 5 of this grid, so the group takes row 6 and the consolidation
    // box row 7, both across the six columns.
    g->addWidget(consumos, fila++, 0, 1, 6);
    CheckBoxConsolidar = new QCheckBox(QStringLiteral("    Consolidar Empresas"), PanelCentral);
    CheckBoxConsolidar->setObjectName(QStringLiteral("CheckBoxConsolidar"));
    g->addWidget(CheckBoxConsolidar, fila++, 0, 1, 6);
    principal->addWidget(PanelCentral);

    // Both button pointers have to be set here before the connections below use them.
    controlesinforme::BotonesDialogo(this, principal, BotonAceptar, "BotonAceptar", BotonCancelar, "BotonCancelar");
    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// The list follows the tags, from and to by turns in the order of kRangos. A tag outside 0 to 15
// is clamped to the nearest end instead of indexing outside the list.
QString &TFormSeleccionAmpliada::campo(int tag)
{
    QString *campos[] = {&ProveedorInicial, &ProveedorFinal, &FabricanteInicial, &FabricanteFinal, &GamaInicial,
                         &GamaFinal, &MarcaInicial, &MarcaFinal, &GrupoFamiliaInicial, &GrupoFamiliaFinal,
                         &ActividadInicial, &ActividadFinal, &FamiliaInicial, &FamiliaFinal, &ArticuloInicial,
                         &ArticuloFinal};
    return *campos[qBound(0, tag, 15)];
}

void TFormSeleccionAmpliada::FormShow()
{
    // The clock is read once so that both pickers get the same day even around midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    FechasInicial->setDate(ahora.date());
    FechasFinal->setDate(ahora.date());
}

// Runs on each show event, so a dialog shown again has its pickers back on the current day; codes
// and boxes keep their state.
void TFormSeleccionAmpliada::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

// Supplier, manufacturer and activity ranges, and the "all" flags, are left as they were.
void TFormSeleccionAmpliada::VaciarRangosArticulos(ParametrosConsumos &p)
{
    for (QString *campo : {&p.ArticuloDesde, &p.ArticuloHasta, &p.MarcaDesde, &p.MarcaHasta, &p.GamaDesde,
                           &p.GamaHasta, &p.FamiliaDesde, &p.FamiliaHasta, &p.GrupoFamiliaDesde, &p.GrupoFamiliaHasta})
        campo->clear();
}

// Codes and boxes are copied independently: a ticked "all" box does not clear its range here, so
// the reader of the criteria has to look at the flag too. The dates come from the public fields,
// not from the hidden pickers.
void TFormSeleccionAmpliada::CopiarEn(ParametrosConsumos &p) const
{
    p.ArticuloDesde = ArticuloInicial;
    p.ArticuloHasta = ArticuloFinal;
    p.MarcaDesde = MarcaInicial;
    p.MarcaHasta = MarcaFinal;
    p.GamaDesde = GamaInicial;
    p.GamaHasta = GamaFinal;
    p.GrupoFamiliaDesde = GrupoFamiliaInicial;
    p.GrupoFamiliaHasta = GrupoFamiliaFinal;
    p.FamiliaDesde = FamiliaInicial;
    p.FamiliaHasta = FamiliaFinal;
    p.ProveedorHabDesde = ProveedorInicial;
    p.ProveedorHabHasta = ProveedorFinal;
    p.FabricanteDesde = FabricanteInicial;
    p.FabricanteHasta = FabricanteFinal;
    p.ActividadDesde = ActividadInicial;
    p.ActividadHasta = ActividadFinal;
    p.FechaConsumoDesde = FechaInicial;
    p.FechaConsumoHasta = FechaFinal;
    p.FamiliasTodas = FamiliasTodas->isChecked();
    p.ArticulosTodos = ArticulosTodos->isChecked();
    p.FechasTodas = CheckBoxFechasTodas->isChecked();
    p.ProveedoresTodos = ProveedoresTodos->isChecked();
    p.GamasTodas = CBGamasTodas->isChecked();
    p.MarcasTodas = CBMarcasTodas->isChecked();
    p.ActividadesTodas = CheckBoxActividadesTodas->isChecked();
    p.GrupoFamiliasTodas = CheckBoxGruposFamiliasTodos->isChecked();
    p.FabricantesTodos = FabricantesTodos->isChecked();
    p.ConsolidarEmpresas = CheckBoxConsolidar->isChecked();
}
