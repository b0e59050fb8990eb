#pragma once

#include <QString>

class ConsultaLineas;
class QCheckBox;
class QGridLayout;
class QLineEdit;

//! The postcode prefix and the delivery-note reference an invoice summary's selection narrows by,
//! each applied while its box is unticked (an empty text included).
struct FiltroCodigoPostalReferencia
{
    bool CPTodos = true;
    QString CodigoPostal;
    bool ReferenciaTodos = true;
    QString Referencia;
};

//! Their rows on a selection page, under the control names the forms and tests know: the
//! plain edits "Código Postal" (with the note that a prefix or the whole code is searched) and
//! "Referencia", each with its "Todos" box. A form derives from it (after TFormInforme).
struct FilasCodigoPostalReferencia
{
    QLineEdit *qnDBEditCodigoPostal = nullptr, *qnDBEditReferencia = nullptr;
    QCheckBox *CheckBoxCPTodos = nullptr, *CheckBoxReferencia = nullptr;

    //! Both rows from row `fila` of the ranges' grid on; `largoReferencia` is the length of the
    //! reference column searched.
    void CrearFilasCodigoPostalReferencia(QGridLayout *g, int &fila, int largoReferencia);
    //! What the rows hold now, into the selection.
    void LeerCodigoPostalReferencia(FiltroCodigoPostalReferencia &s) const;
};

//! The postcode as a prefix of `columnaCP` and the reference anywhere in `columnaReferencia`
//! (parameters ParCodigoPostal and ParReferencia), each while its box is unticked.
void CondicionesCodigoPostalReferencia(ConsultaLineas &c, const FiltroCodigoPostalReferencia &s,
                                       const QString &columnaCP, const QString &columnaReferencia);
