#pragma once

#include "reports/estadisticas/comun/tformqrestadistica.h"

//! "ESTADISTICA SENCILLA (CLIENTE/FAMILIAS/ARTICULOS)": the units, net amount, average sale price
//! and gross sale of each article each customer bought, grouped by customer, family group and
//! family, with the totals of each level and the grand total; or, with "Solo Totales Familia",
//! "ESTADISTICA SENCILLA (CLIENTE/FAMILIAS)": one line per customer and family, the article
//! range left aside. It prints straight from its statement: every total is a sum of the printed
//! rows, started again after each footer.
class TFormQREstadisticaSencillaCliFamArt : public TFormQREstadistica
{
    Q_OBJECT
public:
    explicit TFormQREstadisticaSencillaCliFamArt(QObject *parent = nullptr);

    //! Set by the form: one line per customer and family ("Solo Totales Familia").
    bool SoloTotalesFamilia = false;

    PartesConsultaEstadisticas Partes() const override;
    ConsultaLineas Consulta() const override;
    QString Titulo() const;

protected:
    report::Layout Diseno() override;
    void CalcularTotales() override {}
    void DisenarCampos(int monedaEmpresa, int moneda) override;

private:
    //! A sum of a column of the statement's rows, printed as the column shows its values.
    report::ReportItem suma(const QString &nombre, const QRectF &mm, const QString &campo, bool reiniciar) const;
};
