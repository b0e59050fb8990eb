/*
 * Binds a control to a named field of a data source, in both directions. Signals from the source
 * pass through avisar to the control's alCambiar callback, and edits come back through
 * escribirCon, which puts the dataset into edit mode when needed. m_escribiendo separates the two
 * paths, so that a control's own write does not make it reload while the user is typing.
 */
#include "controls/editing/controlesdatos.h"

#include "core/mensajes/mensajes.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/datasource.h"

EnlaceCampo::EnlaceCampo(QObject *parent) : QObject(parent) {}

void EnlaceCampo::setDataSource(data::DataSource *fuente)
{
    // Drops every connection from the old source to this object, the lambda below included;
    // otherwise the control would go on reacting to both sources.
    if (m_fuente)
        disconnect(m_fuente, nullptr, this, nullptr);
    m_fuente = fuente;
    if (fuente) {
        connect(fuente, &data::DataSource::dataSetChanged, this, &EnlaceCampo::avisar);
        connect(fuente, &data::DataSource::currentChanged, this, &EnlaceCampo::avisar);
        connect(fuente, &data::DataSource::stateChanged, this, &EnlaceCampo::avisar);
        // A null field stands for the whole record, so it notifies as well; a change to some other
        // field is ignored.
        connect(fuente, &data::DataSource::recordChanged, this, [this](data::Field *f) {
            if (!f || f == campo())
                avisar();
        });
    }
    avisar();
}

void EnlaceCampo::setDataField(const QString &campo)
{
    m_campo = campo;
    avisar();
}

// Looked up on each call and not cached, so closing the dataset or changing its source takes
// effect at once.
data::Field *EnlaceCampo::campo() const
{
    data::DataSet *ds = m_fuente ? m_fuente->dataSet() : nullptr;
    return ds && ds->isActive() && !m_campo.isEmpty() ? ds->findField(m_campo) : nullptr;
}

void EnlaceCampo::avisar()
{
    if (!m_escribiendo && alCambiar)
        alCambiar();
}

bool EnlaceCampo::escribir(const QString &texto)
{
    data::Field *f = campo();
    // An unchanged text counts as written and leaves the dataset out of edit mode.
    if (f && f->text() == texto)
        return true;
    return escribirCon([&](data::Field &c) { c.setText(texto); });
}

bool EnlaceCampo::escribirValor(const QVariant &valor)
{
    return escribirCon([&](data::Field &c) { c.setValue(valor); });
}

bool EnlaceCampo::escribirCon(const std::function<void(data::Field &)> &escritura)
{
    data::Field *f = campo();
    if (!f || f->isReadOnly())
        return false;
    data::DataSet *ds = f->dataSet();
    // Browse is the only state that needs autoEdit; a dataset already being edited or inserted
    // into is written directly.
    if (ds->state() == data::DataSetState::Browse && !m_fuente->autoEdit())
        return false;
    m_escribiendo = true;
    try {
        if (ds->state() == data::DataSetState::Browse)
            ds->edit();
        escritura(*f);
    } catch (...) {
        // A value the field refuses ("1,5" where "." separates decimals) is told to the user
        // here: an exception must not leave a signal handler.
        m_escribiendo = false;
        MostrarAviso(TextoExcepcion(std::current_exception()));
        return false;
    }
    m_escribiendo = false;
    return true;
}
