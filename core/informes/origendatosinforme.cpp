#include "core/informes/origendatosinforme.h"

#include "core/data/descriptorescampos.h"
#include "core/informes/importesconvertidos.h"
#include "platform/dataset/dataset.h"
#include "platform/text/numberformat.h"

#include <QDateTime>

OrigenDatosInforme::OrigenDatosInforme(const QString &nombre, data::DataSet &dataSet)
    : m_nombre(nombre), m_dataSet(dataSet)
{
}

void OrigenDatosInforme::beginRun()
{
    m_antesDeLaEjecucion = m_dataSet.isActive() ? m_dataSet.bookmark() : data::Bookmark{};
    m_dataSet.disableControls();
}

void OrigenDatosInforme::endRun()
{
    // Back on its record, unless the run closed the dataset, deleted that record or left it
    // being edited; the controls are enabled again in every case.
    try {
        if (m_antesDeLaEjecucion.isValid() && m_dataSet.state() == data::DataSetState::Browse
            && m_dataSet.bookmark().id != m_antesDeLaEjecucion.id && m_dataSet.bookmarkValid(m_antesDeLaEjecucion))
            m_dataSet.gotoBookmark(m_antesDeLaEjecucion);
    } catch (...) {
        // a scroll event that fails must not keep the grid frozen
    }
    m_antesDeLaEjecucion = {};
    m_dataSet.enableControls();
}

QStringList OrigenDatosInforme::fieldNames() const
{
    QStringList nombres;
    nombres.reserve(m_dataSet.fieldCount());
    for (int i = 0; i < m_dataSet.fieldCount(); ++i)
        nombres.append(m_dataSet.field(i)->fieldName());
    return nombres;
}

bool OrigenDatosInforme::first()
{
    if (!m_dataSet.isActive())
        return false;
    m_dataSet.first();
    return !m_dataSet.eof();
}

bool OrigenDatosInforme::next()
{
    // moveBy answers how far it went: 0 at the last record, which stays current with eof set
    return m_dataSet.isActive() && m_dataSet.moveBy(1) == 1;
}

bool OrigenDatosInforme::prior()
{
    return m_dataSet.isActive() && m_dataSet.moveBy(-1) == -1;
}

bool OrigenDatosInforme::eof() const
{
    return !m_dataSet.isActive() || m_dataSet.eof();
}

bool OrigenDatosInforme::isEmpty() const
{
    return !m_dataSet.isActive() || m_dataSet.isEmpty();
}

int OrigenDatosInforme::recordCount() const
{
    if (!m_dataSet.isActive())
        return 0;
    return m_dataSet.canFetchMore() ? -1 : m_dataSet.recordCount();
}

QVariant OrigenDatosInforme::value(int field) const
{
    if (!m_dataSet.isActive() || field < 0 || field >= m_dataSet.fieldCount() || m_dataSet.isEmpty())
        return QVariant();
    data::Field *campo = m_dataSet.field(field);
    const QVariant v = campo->value();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // An amount shown in another currency counts, in sums and every other expression, as the
    // amount the row prints: converted and rounded to the decimals shown, so a total is the sum of
    // the rows above it.
    const TqnCampo *c = ImporteConvertido(m_dataSet, campo);
    if (c && !v.isNull())
        return text::roundDecimal(campo->asFloat() / c->CambioMoneda, c->Decimales);
    return v;
}

QString OrigenDatosInforme::displayText(int field) const
{
    if (!m_dataSet.isActive() || field < 0 || field >= m_dataSet.fieldCount() || m_dataSet.isEmpty())
        return QString();
    try {
        return m_dataSet.field(field)->displayText();
    } catch (const std::exception &) {
        // as a grid cell that cannot be formatted: empty, and the page goes on
        return QString();
    }
}

report::DataSet::FieldLook OrigenDatosInforme::fieldLook(int field) const
{
    if (field < 0 || field >= m_dataSet.fieldCount())
        return {};
    const data::Field *f = m_dataSet.field(field);
    return {f->dataType() == data::FieldType::Blob, f->displayWidth(), f->displayLabel()};
}
