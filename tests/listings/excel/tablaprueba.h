#pragma once

// A small memory table behind a data source, for the Excel export tests.

#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydata.h"

#include <QStringList>
#include <QVariant>

#include <memory>

struct TablaPrueba
{
    data::MemoryData ds;
    data::DataSource fuente;

    TablaPrueba() { fuente.setDataSet(&ds); }

    data::Field *campo(const QString &nombre, data::FieldType tipo, const QString &titulo = QString())
    {
        data::Field *f = ds.addField(nombre, tipo, tipo == data::FieldType::String ? 60 : 0);
        if (!titulo.isEmpty())
            f->setDisplayLabel(titulo);
        return f;
    }
    //! One record; an invalid value leaves the field null.
    void fila(const QVariantList &valores)
    {
        if (!ds.isActive())
            ds.open();
        ds.append();
        for (qsizetype i = 0; i < valores.size(); ++i)
            ds.field(int(i))->setValue(valores[i]);
        ds.post();
    }
};
