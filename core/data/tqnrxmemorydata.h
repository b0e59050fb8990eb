#pragma once

#include "core/data/descriptorescampos.h"
#include "platform/dataset/memorydata.h"

//! The suite's memory table: a memory dataset carrying field display descriptors, with
//! 0 in its floating-point and small-integer fields on every new record.
class TqnRxMemoryData : public data::MemoryData, public DescriptoresCampos
{
    Q_OBJECT
public:
    explicit TqnRxMemoryData(QObject *parent = nullptr);
    ~TqnRxMemoryData() override;

    //! As the shared version, but any error is swallowed.
    void SetqnCampo(data::Field *Campo, int Tipo, int AccesoVisualizacion,
                    const QString &TextoNoAccesoVisualizacion, double CambioMoneda, int Decimales,
                    bool SeparadorMiles, const QString &TextoFijoAnterior,
                    const QString &TextoFijoPosterior, bool GetText) override;
    //! Writes the records as an XML data packet.
    void GuardarXML(const QString &fichero);
    //! Positioned past the last record (after next() at the end) nothing is deleted and
    //! no event is raised.
    void deleteRecord() override;

    //! 1 after an insert, 2 after an edit; set again before each post (0 when neither).
    int EstadoAnterior = 0;

protected:
    void doBeforeOpen() override;
    void doOnNewRecord() override;
    void doAfterInsert() override;
    void doAfterEdit() override;
    void doBeforePost() override;
    void doBeforeDelete() override;
};
