#pragma once

#include "reports/estadisticas/estadisticasarticulos/compraventafamilias.h"
#include "reports/estadisticas/comun/tformqrestadistica.h"

//! "LISTADO COMPRAS/VENTAS POR FAMILIAS": per family and article, the value of the current stock
//! at the average cost or the last purchase price, the units and amount bought and sold in the
//! period, the cost of the sales, the benefit and its percentage on sales and on purchases; a
//! totals line per family and the general totals. Three statements (the sales of the common
//! statement, the company's purchases and the company group's stock) are merged by article code;
//! the progress window "Procesando datos de la estadística" shows each step of the build.
//! A double-stock article shows and adds its second-unit quantities.
class TFormQREstCompraVentaFamilias : public TFormQREstadistica
{
    Q_OBJECT
public:
    explicit TFormQREstCompraVentaFamilias(QObject *parent = nullptr);
    ~TFormQREstCompraVentaFamilias() override;

    //! Set by the form: the stock valued at the average cost ("P.M.C."), else at the last
    //! purchase price ("P.U.C."); with neither the value of stock stays empty.
    bool PMC_SN = false;
    bool PUC_SN = false;

    //! The sales per article: the statement the base builds, `qListado`.
    TqnIBQuery *qListadoVentas;
    TqnIBQuery *qListadoCompras, *qListadoStock;
    //! The merged rows, in the printed order: the layout's master.
    TqnRxMemoryData *qnMTListado;
    //! Their copy, which the totals walk.
    TqnRxMemoryData *RxMDListado;
    TqnRxMemoryData *TotalesFamilias, *TotalesGenerales;

    PartesConsultaEstadisticas Partes() const override;
    static QString Titulo();

protected:
    report::Layout Diseno() override;
    void CalcularTotales() override;
    void DisenarCampos(int monedaEmpresa, int moneda) override;
    void AntesDeConsultar() override;
    void DespuesDeCerrar() override;

private:
    void MostrarInformacion();
    void Paso(int numero);
    //! One merge step: a database error ends the build, any other is told and the build goes on.
    template <class F> void PasoFusion(F &&paso);
    void AcumularFamilias();
    void AcumularGenerales();
    ValoracionStock m_valoracion = ValoracionStock::Ninguna;
};
