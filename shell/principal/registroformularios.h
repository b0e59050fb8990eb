#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

//! One thing an opener sets on a report form before showing it. An empty objeto means the form
//! itself (a public field: "Tipo_Entrada", "ComisionesSN" ...); otherwise the child named so,
//! with the property the old components had: "TabVisible" of a tab sheet, "ItemIndex" of a
//! radio group.
struct AjusteFormulario
{
    QString objeto;
    QString propiedad;
    QVariant valor;
    friend bool operator==(const AjusteFormulario &, const AjusteFormulario &) = default;
};
using AjustesFormulario = QList<AjusteFormulario>;

//! How a report form plugs into the main window.
struct FormularioRegistrado
{
    //! Creates the form; the parent is the main window's form container (or none for a form
    //! shown modally).
    std::function<QWidget *(QWidget *parent)> crear;
    //! Applies the opener's settings, in order. Empty: AplicarAjustes.
    std::function<void(QWidget *form, const AjustesFormulario &ajustes)> ajustar;
};

//! The one registration point of the report forms: each form class registers its creator under
//! its class name, and the main window's openers find it there. The registry also holds the
//! global instance of each form (empty until its opener first creates it, and again once the
//! form is destroyed).
class TRegistroFormularios
{
public:
    static void Registrar(const QString &clase, FormularioRegistrado registro);
    static void Quitar(const QString &clase);
    //! Forgets every registration (tests).
    static void Vaciar();
    static bool Registrado(const QString &clase);
    //! The registration, or none when the form is not in the program.
    static const FormularioRegistrado *Buscar(const QString &clase);
    //! The global instance of the form class.
    static QPointer<QWidget> &Instancia(const QString &clase);
    //! The report's name for messages ("Listado Vencimientos de Pagos" ...); the class name
    //! when it has none.
    static QString Descripcion(const QString &clase);
};

//! The default way to apply an opener's settings: a property of the form (declared with
//! Q_PROPERTY, or a dynamic property it already has) for an empty objeto; "TabVisible" shows or hides the tab page named objeto in
//! its tab widget; any other property is set on the child named objeto. Raises
//! std::runtime_error when the object or property does not exist, so a form that lacks what
//! its opener needs fails loudly.
void AplicarAjustes(QWidget *form, const AjustesFormulario &ajustes);

//! Registers a form class T (constructed as T(QWidget *parent)) and keeps its unit's global
//! instance variable, if given, pointing at the form the registry creates.
template<class T>
void RegistrarFormulario(const QString &clase, QPointer<T> *global = nullptr,
                         std::function<void(QWidget *, const AjustesFormulario &)> ajustar = {})
{
    TRegistroFormularios::Registrar(clase, FormularioRegistrado{[global](QWidget *parent) -> QWidget * {
                                                                     T *form = new T(parent);
                                                                     if (global)
                                                                         *global = form;
                                                                     return form;
                                                                 },
                                                                 std::move(ajustar)});
}
