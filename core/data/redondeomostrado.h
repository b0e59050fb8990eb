#pragma once

namespace data { class Field; }

//! How ValorMostrado rounds the values of one field, worked out once for a walk over many rows
//! (an export): the field's display descriptor, currency rate and decimals, or the decimals of
//! its display format. The field's descriptor and format must not change while it is used.
class RedondeoMostrado
{
public:
    explicit RedondeoMostrado(const data::Field &Campo);
    //! ValorMostrado of the field holding `valor`.
    double operator()(double valor) const;

    //! The decimals of a display format's first section (two in "#,##0.00"); -1 without format.
    static int DecimalesDeFormato(const class QString &formato);
    //! A number rounded to `decimales` as a text shows it; -1: to the 15 significant digits a grid
    //! shows.
    static double Redondear(double valor, int decimales);

private:
    bool m_descriptor = false; // rounded as its display descriptor says
    double m_cambio = 1.0;
    int m_decimales = -1;
};
