#pragma once

#include "reports/cobros/comun/tformselecciondatos.h"

#include <QPointer>

#include <functional>

//! Collection planning: what the customers owe and when it falls due, counted forward from the
//! reference date; per customer already due, within 30, 60 and 90 days and later, and per due
//! date six tabs whose day limits the user edits.
class TFormCobrosPlanificacion : public TFormSeleccionDatos
{
    Q_OBJECT

public:
    explicit TFormCobrosPlanificacion(QWidget *parent = nullptr);
    ~TFormCobrosPlanificacion() override;

    void FormShow() override;
    //! A new reference date re-buckets the rows already read (no query).
    void FechaReferenciaElegida() override;
    //! The corner button of a grid: the sort dialog over its columns; the table sorted on the
    //! chosen fields, the first chosen first.
    void OrdenarDesdeEsquina(TqnDBGrid &rejilla);
    //! How the fields are chosen (tests answer it); by default the column-order dialog.
    static std::function<QStringList(const QStringList &columnas, TqnDBGrid &rejilla)> ElegirOrden;
};

extern QPointer<TFormCobrosPlanificacion> FormCobrosPlanificacion;
