#include "core/components/tqnibquery.h"

#include "core/components/memoriaproceso.h"
#include "core/data/guardarxml.h"
#include "core/data/mensajesimple.h"
#include "platform/sqldata/ibtransaction.h"

#include <exception>

TqnIBQuery::TqnIBQuery(QObject *parent) : data::IBQuery(parent), DescriptoresCampos(static_cast<data::DataSet &>(*this))
{
    bufferChunks = 100;
}

void TqnIBQuery::PrepararQuery()
{
    if (!prepared())
        prepare();
}

bool TqnIBQuery::EsParametroValido(const QString &nombre)
{
    return hasParam(nombre);
}

void TqnIBQuery::GuardarXML(const QString &fichero)
{
    GuardarXMLDataSet(*this, fichero, ReemplazosXml::Consulta);
}

void TqnIBQuery::doBeforeOpen()
{
    CursorEspera::poner();
    if (PrimeraVez) {
        try {
            // A query without fields of its own gets them from its columns, so that its
            // descriptors exist for the before-open handler that sets them.
            createFieldsFromStatement();
        } catch (const std::exception &) {
            // The open itself reports a statement that does not prepare.
        }
        CrearDescriptores();
        PrimeraVez = false;
    }
    try {
        if (data::IBTransaction *tr = transaction()) {
            if (!ReaperturaLigera && tr->inTransaction())
                tr->commitRetaining();
            else if (ReaperturaLigera && !tr->inTransaction())
                tr->startTransaction();
        }
        PrepararQuery();
        // A statement with other columns than the last one gets its fields (and descriptors) now,
        // so that the before-open handler sets the descriptors of the fields that will show.
        // Fields removed by hand since the last open are new ones too: their descriptors are made
        // again, never left pointing at the fields that are gone.
        const bool sinCampos = fieldCount() == 0;
        createFieldsFromStatement();
        if (sinCampos && fieldCount() > 0)
            RehacerDescriptores({});
        data::IBQuery::doBeforeOpen();
    } catch (const std::exception &e) {
        // Shown, and the open goes on.
        MostrarMensajeSimple(TextoError(e));
    }
}

void TqnIBQuery::internalOpen()
{
    try {
        data::IBQuery::internalOpen();
    } catch (...) {
        CursorEspera::quitar();
        throw;
    }
}

void TqnIBQuery::doAfterOpen()
{
    CursorEspera::quitar();
    if (!ReaperturaLigera)
        ReducirMemoriaProceso();
    data::IBQuery::doAfterOpen();
}

void TqnIBQuery::doAfterClose()
{
    if (!ReaperturaLigera)
        unprepare();
    data::IBQuery::doAfterClose();
}

void TqnIBQuery::fieldsRebuilt(const QStringList &previousNames)
{
    RehacerDescriptores(previousNames);
}
