#pragma once

#include <QStringList>

//! The designed columns (`FIELD\twidth\tTitle`) of the report's six grids: the four grids of the
//! accumulated commissions (by agent; agent and family; agent, family and article; agent and
//! customer), the delivery notes and the delivery-note lines with the commission of each agent.
QStringList ColumnasComisionesAgentes();
QStringList ColumnasComisionesFamilias();
QStringList ColumnasComisionesArticulos();
QStringList ColumnasComisionesClientes();
QStringList ColumnasComisionesAlbaranes();
QStringList ColumnasComisionesLineas();
