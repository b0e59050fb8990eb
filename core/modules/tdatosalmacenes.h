/*
 * Declares the module that holds the warehouse dataset, reached through the global pointer its
 * constructor sets.
 */
#pragma once

#include "core/modules/tqnibdatasettabla.h"

#include <QObject>

//! The warehouses of the company group.
class TDatosAlmacenes : public QObject
{
    Q_OBJECT
public:
    explicit TDatosAlmacenes(QObject *parent = nullptr);
    ~TDatosAlmacenes() override;

    TqnIBDataSetTabla *tAlmacenes;
};

extern TDatosAlmacenes *DatosAlmacenes;
