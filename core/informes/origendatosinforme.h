#pragma once

#include "platform/dataset/dataset.h"
#include "platform/report/model/dataset.h"


//! One of the program's datasets (the suite's query, editable dataset, memory table or any other
//! data::DataSet) as the report engine and its designer read it: the dataset's own cursor, raw values
//! for expressions, and every value's text exactly as a grid shows it, that is the field's display
//! text, which the suite's datasets give through the field display descriptors (kind, decimals,
//! currency rate and symbol, access level).
//!
//! The dataset is not owned, not opened and not closed here: the caller opens it before the report
//! runs. A report run walks its cursor with the dataset's controls disabled, so a grid that shows
//! the dataset neither follows nor repaints meanwhile, and puts the cursor back on the record it was
//! on when the run began.
class OrigenDatosInforme : public report::DataSet
{
public:
    OrigenDatosInforme(const QString &nombre, data::DataSet &dataSet);

    void beginRun() override;
    void endRun() override;

    data::DataSet &dataSet() const { return m_dataSet; }

    QString name() const override { return m_nombre; }
    QStringList fieldNames() const override;
    bool first() override;
    bool next() override;
    bool prior() override;
    bool eof() const override;
    bool isEmpty() const override;
    //! The records loaded, or -1 while the server still holds more.
    int recordCount() const override;
    //! Dates come as date and time, as layout queries give them; pictures as bytes.
    QVariant value(int field) const override;
    //! Empty for a closed dataset, a field out of range or a text that cannot be formatted.
    QString displayText(int field) const override;
    //! Blob fields hold pictures; the width is the field's display width.
    FieldLook fieldLook(int field) const override;

private:
    QString m_nombre;
    data::DataSet &m_dataSet;
    data::Bookmark m_antesDeLaEjecucion;
};
