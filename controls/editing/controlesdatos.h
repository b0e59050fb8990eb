#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

#include "platform/dataset/datasource.h"

//! The link of an editing control to one field of a data source: tells the control when the
//! shown value must be read again, and writes the edited text back (the dataset goes into edit
//! mode as the data source allows).
class EnlaceCampo : public QObject
{
    Q_OBJECT
public:
    explicit EnlaceCampo(QObject *parent = nullptr);

    data::DataSource *DataSource() const { return m_fuente; }
    void setDataSource(data::DataSource *fuente);
    const QString &DataField() const { return m_campo; }
    void setDataField(const QString &campo);
    //! The field bound; null when there is none or the dataset is closed.
    data::Field *campo() const;
    //! Writes a text; false when there is no field or the dataset refuses (a value the field
    //! cannot take is shown to the user).
    bool escribir(const QString &texto);
    //! Writes a typed value (a date, a number).
    bool escribirValor(const QVariant &valor);

    //! Called when the control must show the field's value again.
    std::function<void()> alCambiar;

private:
    void avisar();
    bool escribirCon(const std::function<void(data::Field &)> &escritura);

    QPointer<data::DataSource> m_fuente;
    QString m_campo;
    bool m_escribiendo = false;
};
