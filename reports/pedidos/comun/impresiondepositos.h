#pragma once

#include "platform/report/render/reportengine.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QRectF>
#include <QString>

#include <memory>

class OrigenesInforme;
class QWidget;
namespace data {
class DataSet;
}

//! What the printed deposit reports (the quadrant, the stock situation of one customer) share:
//! a landscape layout built in code over the rows of a memory table, run through the report
//! engine, whose page header carries the logo, the company, the title, the date, time, user and
//! page, and whose first detail band of a run is told apart (`EsPrimeraVezSN`, set again when the
//! header prints its first page and before each preparation).
class ImpresionDepositos : public QObject
{
    Q_OBJECT
public:
    ~ImpresionDepositos() override;

    //! Prepares the pages. False with the engine's reason.
    bool Preparar(QString *error = nullptr);
    //! Shows the pages in the program's preview.
    bool Previsualizar(QWidget *padre = nullptr);

    report::ReportEngine &Motor() { return m_motor; }
    QString Titulo() const { return m_titulo; }

protected:
    //! The object named `nombre`, printing the rows of `filas`, its master dataset.
    ImpresionDepositos(const QString &nombre, data::DataSet &(*filas)(), QObject *parent);

    //! The layout `nombre` over the master `principal`, landscape, and its page header band
    //! "PageHeaderBand1" of height `alto`, with the title in `titulo` at `puntosTitulo` points.
    report::Layout Diseno(const QString &nombre, const QString &principal, report::Band &cabecera, double alto,
                          const QRectF &titulo, double puntosTitulo) const;
    //! Hands the layout to the engine with the company, the users and `origenes` (name and
    //! dataset, the master first), and hooks the header's first page to `EsPrimeraVezSN`.
    void Ofrecer(report::Layout l, const QList<QPair<QString, data::DataSet *>> &origenes);

    bool EsPrimeraVezSN = true;
    QString m_titulo;
    report::ReportEngine m_motor;

private:
    void empezar();

    data::DataSet &(*m_filas)();
    std::unique_ptr<OrigenesInforme> m_origenes;
};
