#pragma once

#include <QDate>
#include <QString>

#include <functional>

class BusyPanel;
class QCheckBox;
class QMenu;
class QWidget;
class TqnIBStoredProc;

//! A regeneration of a statistics table by the server's procedure, for one year: once for the
//! session's company, or once for each company of the session's group (in the server's order),
//! each run committed before the next.
struct PeticionRegeneracion
{
    //! The procedure, called with `ParEmpresa` and `ParAnio`.
    QString procedimiento;
    int anio = 0;
    bool consolidar = false;
    //! The question asked first ("Confirmación"; empty: none) and the text of the busy panel
    //! meanwhile.
    QString confirmacion;
    QString textoEspera;
    //! Sets the procedure's other parameters in place of `ParAnio` (set before each company's
    //! `ParEmpresa`).
    std::function<void(TqnIBStoredProc &procedimiento)> parametros;
    //! Leaves the busy text on the panel when done (the query that follows shows it).
    bool conservarTexto = false;
    //! Closes the form's datasets over the table before the runs.
    std::function<void()> cerrarDatos;
};

enum class ResultadoRegeneracion {
    Hecha,
    //! The user said no: nothing ran.
    Declinada,
    //! A database error, already shown: the caller stops.
    ErrorBaseDatos,
    //! Any other error, already shown ("Error al Regenerar ..."): the caller goes on.
    Error,
};

//! Runs a regeneration with `panel` shown (its label holding the busy text) and hidden however
//! it ends.
ResultadoRegeneracion RegenerarEstadisticas(const PeticionRegeneracion &peticion, BusyPanel *panel);

//! Each step of the runs as it happens ("ejecutar <company>", "commit <company>"), for tests.
extern std::function<void(const QString &paso)> PasoRegeneracion;

//! The menu of the years to regenerate around today's: Y - 5 to Y + 4, each item's data its
//! year; Y checked and the default, heading the second column (a separator stands for the break).
void MenuAniosRegeneracion(QMenu &menu, QDate hoy);

//! The menu of years a form's "Regenerar Estadísticas" box opens ("PopupMenuRegenerar", a child of
//! `form`): the year chosen runs `regenerar`.
QMenu *CrearMenuRegeneracion(QWidget *form, std::function<void(int anio)> regenerar);
//! "Regenerar Estadísticas" clicked: ticked, the menu of years around today's at the mouse;
//! unticked, nothing.
void MostrarMenuRegeneracion(const QCheckBox &casilla, QMenu &menu);
//! The regeneration of one year as the monthly statistics ask it: the procedure, the year, every
//! company of the group when consolidating, the question "¿Desea ejecutar la regeneración del
//! año N ?" and the busy text.
PeticionRegeneracion PeticionRegeneracionAnio(const QString &procedimiento, int anio, bool consolidar);
