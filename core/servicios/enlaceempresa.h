#pragma once

// Binding the session's company and company group into datasets, and the default warehouse
// and tariff of the group.

class QObject;

namespace data {
class DataSet;
}

//! Before-open helper: sets GrupoEmpresas/ParGrupoEmpresas to the session's group and
//! Empresa/ParEmpresa to the session's company when the statement has them (any case). For
//! the editable dataset binding errors are ignored; for the query they reach the caller.
//! Other datasets are left alone.
void AsignarParametrosEmpresa(data::DataSet &DataSet);
//! New-record helper of the editable dataset: GrupoEmpresas := the session's group.
void AsignarGrupoEmpresasRegistro(data::DataSet &DataSet);
//! New-record helper of the editable dataset: EMPRESA := the session's company.
void AsignarEmpresaRegistro(data::DataSet &DataSet);
//! After-open helper of the editable dataset: audit on, by the session's user.
void ActivarAuditoria(data::DataSet &DataSet);
//! Binds every dataset, procedure and statement among the module's children to the session
//! database and its transaction.
void AsignarBaseDatosModulo(QObject &Modulo);
//! First warehouse of the session's group by code: IdAlmacenDefecto, CodigoAlmacenDefecto,
//! NombreAlmacenDefecto (0 and empty without warehouses).
void CargarAlmacenDefecto();
//! First tariff of the session's group by code: IdTarifaDefecto, CodigoTarifaDefecto,
//! NombreTarifaDefecto (0 and empty without tariffs).
void CargarTarifaDefecto();
