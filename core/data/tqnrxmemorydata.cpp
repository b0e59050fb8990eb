/*
 * Adds the suite's behaviour to a memory dataset through the base class's event hooks. Order
 * around each base call matters: EstadoAnterior is set before it, so that handlers run by the base
 * see the new value, while the zeros of a new record are written after it. Descriptors are created
 * once, on the first open.
 */
#include "core/data/tqnrxmemorydata.h"

#include "core/data/guardarxml.h"
#include "core/data/mensajesimple.h"

TqnRxMemoryData::TqnRxMemoryData(QObject *parent) : data::MemoryData(parent), DescriptoresCampos(static_cast<data::DataSet &>(*this)) {}

TqnRxMemoryData::~TqnRxMemoryData()
{
    ListaCampos.reset();
}

void TqnRxMemoryData::SetqnCampo(data::Field *Campo, int Tipo, int AccesoVisualizacion,
                                 const QString &TextoNoAccesoVisualizacion, double CambioMoneda,
                                 int Decimales, bool SeparadorMiles,
                                 const QString &TextoFijoAnterior,
                                 const QString &TextoFijoPosterior, bool GetText)
{
    try {
        DescriptoresCampos::SetqnCampo(Campo, Tipo, AccesoVisualizacion, TextoNoAccesoVisualizacion,
                                       CambioMoneda, Decimales, SeparadorMiles, TextoFijoAnterior,
                                       TextoFijoPosterior, GetText);
    } catch (...) {
    }
}

void TqnRxMemoryData::GuardarXML(const QString &fichero)
{
    GuardarXMLDataSet(*this, fichero, ReemplazosXml::Tabla);
}

void TqnRxMemoryData::doBeforeOpen()
{
    try {
        if (PrimeraVez) {
            // Cleared before the creation, so a failure there is not retried on the next open.
            PrimeraVez = false;
            CrearDescriptores();
        }
        data::MemoryData::doBeforeOpen();
    } catch (const std::exception &e) {
        // The error is shown and goes no further, so the caller of this hook does not learn of it.
        // If creating the descriptors failed, the base hook was skipped.
        MostrarMensajeSimple(QStringLiteral("Error en DoBeforeOpen: ") + TextoError(e));
    }
}

void TqnRxMemoryData::doOnNewRecord()
{
    data::MemoryData::doOnNewRecord();
    // After the handler: these fields start at 0 whatever the handler gave them.
    for (int i = 0; i < fieldCount(); ++i) {
        data::Field *f = field(i);
        const data::FieldType t = f->dataType();
        if (f->fieldKind() == data::FieldKind::Data
            && (t == data::FieldType::Float || t == data::FieldType::Currency
                || t == data::FieldType::SmallInt))
            setFieldValueInternal(*f, 0);
    }
}

void TqnRxMemoryData::doAfterInsert()
{
    EstadoAnterior = 1;
    data::MemoryData::doAfterInsert();
}

void TqnRxMemoryData::doAfterEdit()
{
    EstadoAnterior = 2;
    data::MemoryData::doAfterEdit();
}

void TqnRxMemoryData::doBeforePost()
{
    EstadoAnterior = state() == data::DataSetState::Insert ? 1
                     : state() == data::DataSetState::Edit ? 2
                                                           : 0;
    data::MemoryData::doBeforePost();
}

void TqnRxMemoryData::deleteRecord()
{
    // An insert in progress is let through, so the base class handles it even with the cursor past
    // the end.
    if (isActive() && state() != data::DataSetState::Insert && isCursorPastEnd())
        return;
    data::MemoryData::deleteRecord();
}

void TqnRxMemoryData::doBeforeDelete()
{
    // Ends a pending edit before the base hook runs, so that hook finds the record out of edit
    // state.
    if (state() == data::DataSetState::Edit)
        cancel();
    data::MemoryData::doBeforeDelete();
}
