/*
 * Turns delivery lines into sales per article and month, then into totals per family and for the
 * whole report, working on in-memory tables. CargarLineas copies the query's rows, AcumularMeses
 * folds them into one row per article, AcumularFamilias folds those into families and
 * AcumularTotalesMeses folds the families into a single row, so each step needs the result of the
 * one before. The tables must first be declared with the functions here, because the month columns
 * are found by names built from a stem and Mes.
 */
#include "reports/estadisticas/estadisticasarticulos/ventasmeses.h"

#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"

#include <QDateTime>

namespace ventasmeses {

namespace {

// These names are also the endings of the month fields, so altering one changes the field names
// wherever they are built.
const char *const kMeses[12] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                                "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

double valor(data::DataSet &ds, const QString &campo)
{
    // Null reads as 0, so an empty figure can be added like any other.
    const data::Field *f = ds.fieldByName(campo);
    return f->isNull() ? 0.0 : f->asFloat();
}

void sumar(data::DataSet &t, const QString &campo, double v)
{
    // Adds to the current row, which the caller must already have in insert or edit state.
    data::Field *f = t.fieldByName(campo);
    f->setAsFloat((f->isNull() ? 0.0 : f->asFloat()) + v);
}

void copiarTexto(data::DataSet &origen, data::DataSet &destino, const QString &campo)
{
    destino.fieldByName(campo)->setAsString(origen.fieldByName(campo)->asString());
}

void vaciar(data::MemoryData &t)
{
    // Opened first if necessary, so the callers can pass a table that has only been declared.
    if (!t.isActive())
        t.open();
    t.emptyTable();
}

// Every numeric field of a new row at 0.
void ceros(data::DataSet &t)
{
    for (int i = 0; i < t.fieldCount(); ++i) {
        data::Field *f = t.field(i);
        // Calculated fields are left out because onCalcFields supplies them; texts and dates stay
        // as the new row has them.
        if (!f->isCalculated() && f->dataType() == data::FieldType::Float)
            f->setAsFloat(0);
    }
}

const QString kCodigoFamilia = QStringLiteral("CODIGOFAMILIA");
const QString kNombreFamilia = QStringLiteral("NOMBREFAMILIA");
const QString kCodigoArticulo = QStringLiteral("CODIGOARTICULO");
const QString kNombreArticulo = QStringLiteral("NOMBREARTICULO");

} // namespace

QString Mes(int mes)
{
    // Takes 1 to 12, where 1 is ENERO. The index is not checked, so callers must make sure of the
    // range.
    return QLatin1String(kMeses[mes - 1]);
}

QStringList CamposImporte(const QString &raiz)
{
    // Gives 13 names, the twelve months in calendar order and then the total: the stem SUMAIMPORTE
    // starts with SUMAIMPORTEENERO.
    QStringList campos;
    for (int m = 1; m <= 12; ++m)
        campos << raiz + Mes(m);
    return campos << raiz + kTotal;
}

QStringList CamposUnidades(const QString &raiz)
{
    return CamposImporte(raiz);
}

void DeclararLineas(data::DataSet &t)
{
    t.addField(QStringLiteral("IMPORTELINEA"), data::FieldType::Float);
    // Holds the units to be counted, which CargarLineas takes from the second stock unit for some
    // articles in spite of the field's name.
    t.addField(QStringLiteral("CANTIDADSTOCK1"), data::FieldType::Float);
    t.addField(QStringLiteral("FECHAALBARAN"), data::FieldType::DateTime);
    t.addField(kCodigoArticulo, data::FieldType::String, kLargoCodigo);
    t.addField(kNombreArticulo, data::FieldType::String, 50);
    t.addField(kCodigoFamilia, data::FieldType::String, 4);
    t.addField(kNombreFamilia, data::FieldType::String, 35);
}

void DeclararArticulos(data::DataSet &t)
{
    // The order of the fields matters: AcumularMeses copies this table to another by position, so
    // both must be declared alike.
    t.addField(kCodigoFamilia, data::FieldType::String, 4);
    t.addField(kNombreFamilia, data::FieldType::String, 35);
    t.addField(kCodigoArticulo, data::FieldType::String, kLargoCodigo);
    t.addField(kNombreArticulo, data::FieldType::String, 50);
    for (const QString &c : CamposImporte() + CamposUnidades(QStringLiteral("UNIDADES")))
        t.addField(c, data::FieldType::Float);
}

void DeclararTotales(data::DataSet &t, bool conFamilia)
{
    if (conFamilia) {
        t.addField(kCodigoFamilia, data::FieldType::String, 4);
        t.addField(kNombreFamilia, data::FieldType::String, 35);
    }
    // Only the months are stored. The two totals are calculated from them, so the accumulating
    // functions add up months and never write a total.
    for (const QString &raiz : {QStringLiteral("SUMAIMPORTE"), QStringLiteral("SUMAUNIDADES")})
        for (int m = 1; m <= 12; ++m)
            t.addField(raiz + Mes(m), data::FieldType::Float);
    t.addCalculatedField(QStringLiteral("SUMAIMPORTETOTAL"), data::FieldType::Float);
    t.addCalculatedField(QStringLiteral("SUMAUNIDADESTOTAL"), data::FieldType::Float);
    t.onCalcFields = [](data::DataSet &ds) {
        for (const QString &raiz : {QStringLiteral("SUMAIMPORTE"), QStringLiteral("SUMAUNIDADES")}) {
            double total = 0;
            for (int m = 1; m <= 12; ++m)
                total += valor(ds, raiz + Mes(m));
            ds.fieldByName(raiz + kTotal)->setAsFloat(total);
        }
    };
}

void CargarLineas(data::DataSet &consulta, data::MemoryData &lineas, bool soloStock1)
{
    vaciar(lineas);
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        lineas.append();
        QString codigo = consulta.fieldByName(kCodigoArticulo)->asString();
        double unidades = valor(consulta, QStringLiteral("CANTIDADSTOCK1"));
        const data::Field *doble = consulta.fieldByName(QStringLiteral("DOBLESTOCK"));
        // A double-stock article counts its second-unit quantity and gets a marked code: A100 with
        // 5 and 2 units becomes "* A100" with 2. The marked code is what AcumularMeses later
        // groups by. With soloStock1 the code and the first quantity stay as they are.
        if (!soloStock1 && !doble->isNull() && doble->asInteger() == 1) {
            unidades = valor(consulta, QStringLiteral("CANTIDADSTOCK2"));
            codigo = QStringLiteral("* ") + codigo;
        }
        lineas.fieldByName(kCodigoArticulo)->setAsString(codigo);
        for (const QString &c : {kNombreArticulo, kCodigoFamilia, kNombreFamilia})
            copiarTexto(consulta, lineas, c);
        lineas.fieldByName(QStringLiteral("IMPORTELINEA"))->setAsFloat(valor(consulta, QStringLiteral("IMPORTELINEA")));
        lineas.fieldByName(QStringLiteral("CANTIDADSTOCK1"))->setAsFloat(unidades);
        const data::Field *fecha = consulta.fieldByName(QStringLiteral("FECHAALBARAN"));
        // A line without date keeps a null one, which AcumularMeses recognises.
        if (!fecha->isNull())
            lineas.fieldByName(QStringLiteral("FECHAALBARAN"))->setAsDateTime(fecha->asDateTime());
        lineas.post();
    }
}

void AcumularMeses(data::MemoryData &lineas, data::MemoryData &articulos, data::MemoryData &copia)
{
    // The loop starts a new row whenever the code changes, so the lines of an article must come
    // together; the sort guarantees that within a family.
    lineas.sortOnFields(QStringLiteral("CODIGOFAMILIA;CODIGOARTICULO;FECHAALBARAN"), true);
    vaciar(articulos);
    QString clave;
    bool pendiente = false;
    for (lineas.first(); !lineas.eof(); lineas.next()) {
        const QString codigo = lineas.fieldByName(kCodigoArticulo)->asString();
        // The flag is needed besides the key: a first line with an empty code equals the initial
        // empty key and would otherwise open no row.
        if (!pendiente || codigo != clave) {
            if (pendiente)
                articulos.post();
            // Ahead of the row just made: the table runs from the last article to the first.
            articulos.insert();
            ceros(articulos);
            articulos.fieldByName(kCodigoArticulo)->setAsString(codigo);
            clave = codigo;
            pendiente = true;
        }
        for (const QString &c : {kCodigoFamilia, kNombreFamilia, kNombreArticulo})
            copiarTexto(lineas, articulos, c);
        const double importe = valor(lineas, QStringLiteral("IMPORTELINEA"));
        const double unidades = valor(lineas, QStringLiteral("CANTIDADSTOCK1"));
        // Lines of 100 in March and 50 in April give a total of 150, with 100 in MARZO and 50 in
        // ABRIL. The total is added before the date is looked at, so an undated line counts in it
        // but in no month. The year plays no part: equal months of different years add up
        // together.
        sumar(articulos, QStringLiteral("IMPORTE") + kTotal, importe);
        sumar(articulos, QStringLiteral("UNIDADES") + kTotal, unidades);
        const data::Field *fecha = lineas.fieldByName(QStringLiteral("FECHAALBARAN"));
        if (!fecha->isNull()) {
            const int mes = fecha->asDateTime().date().month();
            // An invalid QDate gives month 0, which must not reach Mes.
            if (mes >= 1 && mes <= 12) {
                sumar(articulos, QStringLiteral("IMPORTE") + Mes(mes), importe);
                sumar(articulos, QStringLiteral("UNIDADES") + Mes(mes), unidades);
            }
        }
    }
    // The loop posts a row only when the next one starts, so the last is posted here; with no
    // lines there is nothing to post.
    if (pendiente)
        articulos.post();

    vaciar(copia);
    for (articulos.first(); !articulos.eof(); articulos.next()) {
        copia.append();
        // Copies by position, up to the shorter of the two field lists.
        for (int i = 0; i < articulos.fieldCount() && i < copia.fieldCount(); ++i)
            copia.field(i)->setValue(articulos.field(i)->value());
        copia.post();
    }
    articulos.first();
}

void AcumularFamilias(data::MemoryData &articulos, data::MemoryData &familias)
{
    // Reorders the caller's table and leaves its cursor past the last row, so a caller that walks
    // the articles afterwards must go back to the first.
    articulos.sortOnFields(kCodigoFamilia, true);
    vaciar(familias);
    QString clave;
    bool pendiente = false;
    for (articulos.first(); !articulos.eof(); articulos.next()) {
        const QString codigo = articulos.fieldByName(kCodigoFamilia)->asString();
        if (!pendiente || codigo != clave) {
            if (pendiente)
                familias.post();
            familias.append();
            ceros(familias);
            familias.fieldByName(kCodigoFamilia)->setAsString(codigo);
            clave = codigo;
            pendiente = true;
        }
        copiarTexto(articulos, familias, kNombreFamilia);
        // Adds month by month; a family with articles of 30 and 20 in ENERO gets 50 in
        // SUMAIMPORTEENERO, and its total follows by calculation.
        for (int m = 1; m <= 12; ++m) {
            sumar(familias, QStringLiteral("SUMAIMPORTE") + Mes(m), valor(articulos, QStringLiteral("IMPORTE") + Mes(m)));
            sumar(familias, QStringLiteral("SUMAUNIDADES") + Mes(m), valor(articulos, QStringLiteral("UNIDADES") + Mes(m)));
        }
    }
    if (pendiente)
        familias.post();
    familias.first();
}

void AcumularTotalesMeses(data::DataSet &familias, data::MemoryData &meses)
{
    vaciar(meses);
    for (familias.first(); !familias.eof(); familias.next()) {
        // The first family creates the single row at 0 and the later ones reopen it, so January
        // figures of 100 and 40 end as 140. Without families the table stays empty.
        if (meses.isEmpty()) {
            meses.append();
            ceros(meses);
        } else {
            meses.first();
            meses.edit();
        }
        for (const QString &raiz : {QStringLiteral("SUMAIMPORTE"), QStringLiteral("SUMAUNIDADES")})
            for (int m = 1; m <= 12; ++m)
                sumar(meses, raiz + Mes(m), valor(familias, raiz + Mes(m)));
        meses.post();
    }
    familias.first();
    meses.first();
}

} // namespace ventasmeses
