/*
 * Declares the module of group and user datasets and its global pointer, which is null until an
 * instance has been constructed.
 */
#pragma once

#include "core/components/tqnibquery.h"
#include "core/modules/tqnibdatasettabla.h"

#include <QObject>

//! User groups and users.
class TDatosInternos : public QObject
{
    Q_OBJECT
public:
    explicit TDatosInternos(QObject *parent = nullptr);
    ~TDatosInternos() override;

    TqnIBDataSetTabla *tGruposUsuarios;
    TqnIBDataSetTabla *tUsuarios;
    TqnIBQuery *qUsuariosConsulta;
};

extern TDatosInternos *DatosInternos;
