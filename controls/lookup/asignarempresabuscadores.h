#pragma once

class QWidget;

//! Binds the session's company into every lookup edit of the form: a field with Tag 77 takes
//! it as its statement parameter "Empresa"; the others compare with the company group when they
//! filter by group, else with the company.
void AsignarEmpresaBuscadores(QWidget &Formulario);
