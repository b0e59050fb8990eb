/*
 * Builds the dialog that picks another template and connects it to the report module. The base
 * class makes the lookup and the buttons from a table, a key and a type column; each derived class
 * supplies those names and the values that filter the rows. The caller sets the owner, type and id
 * members after construction, showEvent() hands them to the lookup, and a confirmed choice comes
 * back through elegido(). The functions installed at the end wrap that sequence around a
 * SeleccionPlantilla.
 */
#include "listings/copia/tformcopiarplantilla.h"

#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/session/tdatossesion.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TFormCopiarPlantillaBase::TFormCopiarPlantillaBase(const QString &tabla, const QString &clave, const QString &campoTipo,
                                                   const QString &titulo, bool porEmpresa, QWidget *parent)
    : QDialog(parent)
    , m_clave(clave)
{
    setWindowTitle(QStringLiteral("Copiar Plantilla"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    LabelNuevaPlantilla = new QLabel(QStringLiteral("Nueva Plantilla"), this);
    EditLookup = new TqnDBEditLookup(this);
    EditLookup->setObjectName(QStringLiteral("EditLookup"));
    EditLookup->setMinimumWidth(300);
    // Without a session the lookup gets a null database, so the dialog can still be built.
    EditLookup->DataBase = DatosSesion ? DatosSesion->BaseDatosTessara : nullptr;
    // For listings this becomes SELECT NOMBRE, IDLISTADOS FROM LISTADOS WHERE (TIPOLISTADO =
    // :Tipo) AND (IDLISTADOS <> :Id). The names are pasted into the text because SQL parameters
    // cannot stand for tables or columns; they come from the constants of the derived
    // constructors. The key must be selected, since the confirmation below reads it.
    EditLookup->setSQL({QStringLiteral("SELECT NOMBRE,"), clave, QStringLiteral("FROM ") + tabla,
                        QStringLiteral("WHERE (%1 = :Tipo) AND (%2 <> :Id)").arg(campoTipo, clave)});
    EditLookup->FormatoCampos = {QStringLiteral("NOMBRE@35@") + titulo};
    EditLookup->setOpcionesBusqueda(porEmpresa ? TOpcion::Filtrar_por_Empresa : TOpcion::Filtrar_por_Grupo_de_Empresas);
    EditLookup->etiquetas.Etiqueta = true;
    EditLookup->etiquetas.setEtiqueta1(LabelNuevaPlantilla);
    LabelNuevaPlantilla->setBuddy(EditLookup);
    // Runs when the lookup confirms a value, before Aceptar is pressed. With no row loaded
    // elegido() is not called, so the id member keeps its earlier value.
    EditLookup->OnConfirmarCambios = [this](QObject *) {
        if (EditLookup->DataSetCargado())
            elegido(EditLookup->DataSetResultado()->fieldByName(m_clave)->asInteger());
    };

    BotonAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BotonCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(BotonAceptar, &QPushButton::clicked, this, &TFormCopiarPlantillaBase::aceptar);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(LabelNuevaPlantilla, 0, 0);
    rejilla->addWidget(EditLookup, 0, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BotonAceptar);
    botones->addWidget(BotonCancelar);
    rejilla->addLayout(botones, 1, 0, 1, 2);
    // Must come after the layout is filled, because sizeHint() is computed from the widgets in it.
    setFixedSize(sizeHint());
}

// The filter values are read here and not in the constructor: valoresIniciales() is pure virtual
// in the base, and the caller fills the members once the object exists. They are set before the
// base handler runs, and again on each show.
void TFormCopiarPlantillaBase::showEvent(QShowEvent *event)
{
    int propietario = 0, tipo = 0, id = 0;
    valoresIniciales(propietario, tipo, id);
    EditLookup->ValorGrupoEmpresas = propietario;
    EditLookup->setParametrosSQL({{QStringLiteral("Tipo"), tipo}, {QStringLiteral("Id"), id}});
    QDialog::showEvent(event);
}

// Answering no to the question closes the dialog as cancelled; it does not return to the choice.
void TFormCopiarPlantillaBase::aceptar()
{
    if (ConfirmarProceso(QStringLiteral("Aviso"), QStringLiteral("¿ Confirma los cambios ?")))
        accept();
    else
        reject();
}

TFormCopiarPlantillaListado::TFormCopiarPlantillaListado(QWidget *parent)
    : TFormCopiarPlantillaBase(QStringLiteral("LISTADOS"), QStringLiteral("IDLISTADOS"), QStringLiteral("TIPOLISTADO"),
                               QStringLiteral("Listado"), false, parent)
{
    setObjectName(QStringLiteral("FormCopiarPlantillaListado"));
}

void TFormCopiarPlantillaListado::valoresIniciales(int &propietario, int &tipo, int &id) const
{
    propietario = GrupoEmpresas;
    tipo = TipoListado;
    id = Listado;
}

TFormCopiarPlantilla::TFormCopiarPlantilla(QWidget *parent)
    : TFormCopiarPlantillaBase(QStringLiteral("FORMULARIOS"), QStringLiteral("IDFORMULARIOS"),
                               QStringLiteral("TIPOFORMULARIO"), QStringLiteral("Formulario"), true, parent)
{
    setObjectName(QStringLiteral("FormCopiarPlantilla"));
}

void TFormCopiarPlantilla::valoresIniciales(int &propietario, int &tipo, int &id) const
{
    propietario = Empresa;
    tipo = TipoFormulario;
    id = Formulario;
}

namespace {

// Shows a picker with the owner, type and id of the current row; the id chosen comes back.
template <class Selector>
bool elegirCon(SeleccionPlantilla &s, int Selector::*propietario, int Selector::*tipo, int Selector::*id)
{
    // The dialog lives on the stack and is gone on return, so the id has to be copied out first.
    // With no active window it simply has no parent.
    Selector selector(QApplication::activeWindow());
    selector.*propietario = s.Propietario;
    selector.*tipo = s.Tipo;
    selector.*id = s.Id;
    const bool aceptado = selector.exec() == QDialog::Accepted;
    // Copied after a cancel too: elegido() may have changed the member when the lookup confirmed a
    // row. Callers must go by the returned value to know whether the choice was accepted.
    s.Id = selector.*id;
    return aceptado;
}

} // namespace

// Call this before the report module asks for a template. The three member pointers go in the
// order owner, type, id; all are int, so the compiler would not notice two of them swapped.
void InstalarSelectoresPlantilla()
{
    TDatosInformes::ElegirPlantillaListado = [](SeleccionPlantilla &s) {
        return elegirCon(s, &TFormCopiarPlantillaListado::GrupoEmpresas, &TFormCopiarPlantillaListado::TipoListado,
                         &TFormCopiarPlantillaListado::Listado);
    };
    TDatosInformes::ElegirPlantillaFormulario = [](SeleccionPlantilla &s) {
        return elegirCon(s, &TFormCopiarPlantilla::Empresa, &TFormCopiarPlantilla::TipoFormulario,
                         &TFormCopiarPlantilla::Formulario);
    };
}
