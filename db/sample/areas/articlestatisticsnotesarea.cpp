/*
 * Makes its sample rows by copying ones already in the database, so that a copy fills the stored
 * columns of its table, and then changes the few that matter. The copies follow their references:
 * the customer before the note sold to it, each note before its lines, each line before its
 * agents. The second note then gets a further agent and a line that cancels its first one. The
 * header amounts are computed last, from the stored lines, so a step that adds or changes lines
 * has to come before them.
 */
#include "db/sample/areas/articlestatisticsnotesarea.h"

#include "db/sample/samplecontext.h"

#include <QStringList>

namespace {

// The stored (not computed) columns of a table, in their order.
QStringList storedColumns(SampleContext &context, const QString &table)
{
    QStringList columns;
    // RDB$FIELD_NAME is a fixed-width CHAR, so without TRIM the names would carry trailing spaces
    // and copyRow could not find its key among them. Computed columns are left out because
    // Firebird refuses a value for them in an INSERT.
    for (const QVariantList &r : context.select(
             QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF"
                            " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                            " WHERE RF.RDB$RELATION_NAME = :TABLA AND F.RDB$COMPUTED_BLR IS NULL"
                            " ORDER BY RF.RDB$FIELD_POSITION"),
             {{QStringLiteral("TABLA"), table}}))
        columns << r.value(0).toString();
    return columns;
}

// Copies the row of `table` whose `key` is `from` under the key `to`, then sets the given
// columns of the copy; every value is bound.
void copyRow(SampleContext &context, const QString &table, const QString &key, int from, int to,
             const std::vector<std::pair<QString, QVariant>> &changes)
{
    QStringList values = storedColumns(context, table);
    // Joined before the key is replaced, so the two lists stay in step: for customers the target
    // list keeps IDCLIENTES where the select list has the parameter. The key must be spelled as
    // the catalogue has it, since indexOf compares exactly.
    const QString columns = values.join(QStringLiteral(", "));
    values.replace(values.indexOf(key), QStringLiteral("CAST(:NUEVO AS INTEGER)"));
    // When no row has the key `from`, the INSERT adds nothing and raises no error.
    context.select(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = :ORIGEN")
                       .arg(table, columns, values.join(QStringLiteral(", ")), key),
                   {{QStringLiteral("NUEVO"), to}, {QStringLiteral("ORIGEN"), from}});
    // An UPDATE with an empty SET list is not valid SQL; the return line below is copied with no
    // changes.
    if (changes.empty())
        return;
    QStringList sets;
    std::vector<std::pair<QString, QVariant>> bound{{QStringLiteral("CLAVE"), to}};
    for (const auto &[column, value] : changes) {
        // The column name doubles as the parameter name, as in ZONA = :ZONA, so a column may
        // appear once in the changes and none may be called CLAVE, which holds the new key.
        sets << QStringLiteral("%1 = :%1").arg(column);
        bound.emplace_back(column, value);
    }
    context.select(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :CLAVE").arg(table, sets.join(QStringLiteral(", ")), key),
                   bound);
}

// Zero stands for no row and also for a NULL in the first column, as MIN gives over an empty set.
int firstInt(SampleContext &context, const QString &sql, const std::vector<std::pair<QString, QVariant>> &values)
{
    const auto rows = context.select(sql, values);
    return rows.empty() ? 0 : rows.front().value(0).toInt();
}

} // namespace

void ArticleStatisticsNotesArea::fill(SampleContext &context) const
{
    // Company "03" of group 1, which consolidates with company 1: company 1 keeps its nine notes.
    const SampleContext::Row &tercera = context.rows(QStringLiteral("EMPRESAS")).at(2);
    const int empresa = tercera.id;
    // The owner of a company is its group: customers are looked up under the group, series and
    // agents under the company.
    const int grupo = tercera.owner;
    const int serieA = context.idOf(QStringLiteral("SERIESDOCUMENTOS"), empresa, QStringLiteral("A"));

    // The customer without a zone.
    const int origen = context.idOf(QStringLiteral("CLIENTES"), grupo, QStringLiteral("0000001"));
    const int sinZona = context.nextId(QStringLiteral("CLIENTES"));
    copyRow(context, QStringLiteral("CLIENTES"), QStringLiteral("IDCLIENTES"), origen, sinZona,
            {{QStringLiteral("CODIGO"), QStringLiteral("CZ0001")},
             {QStringLiteral("NOMBRE"), QStringLiteral("Cliente sin zona “La Cañada”")},
             {QStringLiteral("ZONA"), QVariant()}});

    auto nota = [&](int numero) {
        return firstInt(context,
                        QStringLiteral("SELECT IDALBARANESVENTA FROM ALBARANESVENTA WHERE EMPRESA = :EMPRESA"
                                       " AND SERIEDOCUMENTO = :SERIE AND NUMERO = :NUMERO"),
                        {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("SERIE"), serieA},
                         {QStringLiteral("NUMERO"), numero}});
    };
    const QDate dia = context.referenceDay();
    struct Copia
    {
        int origen, numero;
        std::vector<std::pair<QString, QVariant>> cambios;
    };
    // Both source ids are read while the array is built, before either copy exists. A note stores
    // the customer's name beside the id, so note 900 has to change both. Note 901 keeps the
    // customer, state and invoice link of its source.
    const Copia copias[] = {
        {nota(1), 900,
         {{QStringLiteral("CLIENTE"), sinZona},
          {QStringLiteral("NOMBRECLIENTE"), QStringLiteral("Cliente sin zona “La Cañada”")},
          {QStringLiteral("FECHAALBARAN"), QDateTime(dia.addDays(-105), QTime(10, 0))},
          {QStringLiteral("ESTADO"), QStringLiteral("P")},
          {QStringLiteral("FACTURAVENTA"), QVariant()}}},
        {nota(2), 901,
         {{QStringLiteral("FECHAALBARAN"), QDateTime(dia.addDays(-103), QTime(12, 0))},
          {QStringLiteral("RUTA"), QVariant()}}},
    };
    QList<int> nuevas;
    for (const Copia &c : copias) {
        const int id = context.nextId(QStringLiteral("ALBARANESVENTA"));
        auto cambios = c.cambios;
        cambios.emplace_back(QStringLiteral("NUMERO"), c.numero);
        copyRow(context, QStringLiteral("ALBARANESVENTA"), QStringLiteral("IDALBARANESVENTA"), c.origen, id, cambios);
        context.remember(QStringLiteral("ALBARANESVENTA"), {id, empresa, QStringLiteral("A%1").arg(c.numero)});
        // The order matters below: position 1 is note 901.
        nuevas << id;
        // Its lines, each with the note's agent.
        for (const QVariantList &r : context.select(QStringLiteral("SELECT IDLINEASALBARANVENTA FROM LINEASALBARANVENTA"
                                                                   " WHERE ALBARANVENTA = :NOTA ORDER BY IDLINEASALBARANVENTA"),
                                                    {{QStringLiteral("NOTA"), c.origen}})) {
            const int linea = context.nextId(QStringLiteral("LINEASALBARANVENTA"));
            copyRow(context, QStringLiteral("LINEASALBARANVENTA"), QStringLiteral("IDLINEASALBARANVENTA"),
                    r.value(0).toInt(), linea, {{QStringLiteral("ALBARANVENTA"), id}});
            // copyRow sets a single key; here two references change and a line may have several
            // agents, so one INSERT ... SELECT copies them all. A line without agents adds none.
            context.select(QStringLiteral("INSERT INTO AGENTESLINEASALBARANVENTA (LINEAALBARANVENTA, ALBARANVENTA,"
                                          " AGENTEVENTA, PORCENTAJECOMISION, IMPORTEUNIDAD, IMPORTECOMISION)"
                                          " SELECT CAST(:LINEA AS INTEGER), CAST(:NOTA AS INTEGER), AGENTEVENTA,"
                                          " PORCENTAJECOMISION, IMPORTEUNIDAD, IMPORTECOMISION"
                                          " FROM AGENTESLINEASALBARANVENTA WHERE LINEAALBARANVENTA = :ORIGEN"),
                           {{QStringLiteral("LINEA"), linea}, {QStringLiteral("NOTA"), id},
                            {QStringLiteral("ORIGEN"), r.value(0).toInt()}});
        }
        context.select(QStringLiteral("INSERT INTO AGENTESALBARANESVENTA (ALBARANVENTA, AGENTEVENTA, AGENTEPRINCIPAL)"
                                      " SELECT CAST(:NOTA AS INTEGER), AGENTEVENTA, AGENTEPRINCIPAL"
                                      " FROM AGENTESALBARANESVENTA WHERE ALBARANVENTA = :ORIGEN"),
                       {{QStringLiteral("NOTA"), id}, {QStringLiteral("ORIGEN"), c.origen}});
    }

    // Note 901: agent "02" beside its main agent "01", and the return of its first line's article.
    const int nota901 = nuevas.at(1);
    // The 0 marks a secondary agent. It is added to the header alone; the lines keep the agents
    // copied with them.
    context.select(QStringLiteral("INSERT INTO AGENTESALBARANESVENTA (ALBARANVENTA, AGENTEVENTA, AGENTEPRINCIPAL)"
                                  " VALUES (:NOTA, :AGENTE, 0)"),
                   {{QStringLiteral("NOTA"), nota901},
                    {QStringLiteral("AGENTE"), context.idOf(QStringLiteral("AGENTESVENTA"), empresa, QStringLiteral("02"))}});
    // The lines were copied in the order of their source ids, so with ids that count up the
    // smallest is the copy of the first line.
    const int primera = firstInt(context,
                                 QStringLiteral("SELECT MIN(IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA"
                                                " WHERE ALBARANVENTA = :NOTA"),
                                 {{QStringLiteral("NOTA"), nota901}});
    const int devolucion = context.nextId(QStringLiteral("LINEASALBARANVENTA"));
    // With no changes the copy stays in note 901 and differs from its source line by its id alone.
    copyRow(context, QStringLiteral("LINEASALBARANVENTA"), QStringLiteral("IDLINEASALBARANVENTA"), primera, devolucion, {});
    // The signs are turned in the database, from the values just copied. A line of 2 units and
    // 50.00 gets a twin of -2 and -50.00, so the pair adds nothing to the header sums below.
    // Columns not listed keep their sign.
    context.select(QStringLiteral("UPDATE LINEASALBARANVENTA SET CANTIDADSTOCK1 = -CANTIDADSTOCK1,"
                                  " CANTIDADSTOCK2 = -CANTIDADSTOCK2, CANTIDADCAJAS = -CANTIDADCAJAS,"
                                  " IMPORTEBRUTO = -IMPORTEBRUTO, IMPORTEDESCUENTOS = -IMPORTEDESCUENTOS,"
                                  " BASEIMPONIBLE = -BASEIMPONIBLE, IMPORTEIVA = -IMPORTEIVA,"
                                  " IMPORTELINEA = -IMPORTELINEA, IMPORTECOMISIONES = -IMPORTECOMISIONES,"
                                  " NOMBREARTICULO = 'Devolución: ' || NOMBREARTICULO"
                                  " WHERE IDLINEASALBARANVENTA = :LINEA"),
                   {{QStringLiteral("LINEA"), devolucion}});
    // Only the commission amount changes sign; percentage and unit amount stay as they are. The
    // note is taken from the source row, since both lines belong to it.
    context.select(QStringLiteral("INSERT INTO AGENTESLINEASALBARANVENTA (LINEAALBARANVENTA, ALBARANVENTA,"
                                  " AGENTEVENTA, PORCENTAJECOMISION, IMPORTEUNIDAD, IMPORTECOMISION)"
                                  " SELECT CAST(:LINEA AS INTEGER), ALBARANVENTA, AGENTEVENTA, PORCENTAJECOMISION,"
                                  " IMPORTEUNIDAD, -IMPORTECOMISION"
                                  " FROM AGENTESLINEASALBARANVENTA WHERE LINEAALBARANVENTA = :ORIGEN"),
                   {{QStringLiteral("LINEA"), devolucion}, {QStringLiteral("ORIGEN"), primera}});

    // The headers' amounts are their lines' sums plus carriage.
    for (int id : nuevas)
        context.select(
            QStringLiteral("UPDATE ALBARANESVENTA AV SET"
                           " IMPORTEBRUTO = (SELECT COALESCE(SUM(L.IMPORTEBRUTO), 0) FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = AV.IDALBARANESVENTA),"
                           " IMPORTEDESCUENTOLINEAS = (SELECT COALESCE(SUM(L.IMPORTEDESCUENTOS), 0) FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = AV.IDALBARANESVENTA),"
                           " IMPORTEDESCUENTOS = (SELECT COALESCE(SUM(L.IMPORTEDESCUENTOS), 0) FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = AV.IDALBARANESVENTA),"
                           " BASEIMPONIBLE = (SELECT COALESCE(SUM(L.IMPORTELINEA), 0) FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = AV.IDALBARANESVENTA),"
                           " IMPORTEIVA = (SELECT COALESCE(SUM(L.IMPORTEIVA), 0) FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = AV.IDALBARANESVENTA),"
                           " IMPORTECOMISIONES = (SELECT COALESCE(SUM(L.IMPORTECOMISIONES), 0) FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = AV.IDALBARANESVENTA),"
                           " IMPORTESATISFECHO = 0"
                           " WHERE AV.IDALBARANESVENTA = :NOTA"),
            {{QStringLiteral("NOTA"), id}});
    // A separate statement, because in standard SQL the right side of a SET works on the values
    // from before the UPDATE, and this sum needs the base and VAT stored by the loop above. A NULL
    // carriage counts as 0: 100 + 21 + NULL gives 121, where a plain sum would give NULL.
    for (int id : nuevas)
        context.select(QStringLiteral("UPDATE ALBARANESVENTA SET IMPORTEALBARAN = BASEIMPONIBLE + IMPORTEIVA + COALESCE(PORTES, 0)"
                                      " WHERE IDALBARANESVENTA = :NOTA"),
                       {{QStringLiteral("NOTA"), id}});
}
