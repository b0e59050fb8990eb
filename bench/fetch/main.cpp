// Fetches a 200,000-row, 12-column query through our Firebird layer and the same query through
// Firebird's own isql into /dev/null, on the embedded engine, and prints both times.

#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/formatsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Creates a throwaway database, then times the same select read by the layer in this process and
// by isql in a process of its own. Both spans run from connecting to the end of the work, so the
// ratio compares whole jobs and not just the fetch loop. The data must be created first, and one
// untimed pass of each reader comes before the measured rounds. The row count both fills the table
// and checks what the layer fetched.
constexpr int kRows = 200000;
const char *kQuery = "SELECT ID, CODIGO, NOMBRE, FAMILIA, FECHA, CANTIDAD, PRECIO, IMPORTE, DESCUENTO, "
                     "ALMACEN, OBSERVACIONES, ACTIVO FROM BENCH_LINEAS";

void createData(const fb::ConnectionSettings &settings)
{
    fb::Attachment::createDatabase(settings);
    fb::Attachment db;
    db.open(settings);
    // The terminator is changed so that the semicolons inside the block do not end it. Values
    // derive from the row number, so every run reads the same data: row 41 gets family 1, quantity
    // 7 * 1.5 = 10.5, price 53.3456 and warehouse 2.
    fb::runScript(db, QString::fromLatin1(R"(
CREATE TABLE BENCH_LINEAS (
  ID INTEGER NOT NULL PRIMARY KEY, CODIGO CHAR(15), NOMBRE VARCHAR(60), FAMILIA INTEGER,
  FECHA DATE, CANTIDAD DOUBLE PRECISION, PRECIO NUMERIC(15,4), IMPORTE NUMERIC(15,2),
  DESCUENTO DOUBLE PRECISION, ALMACEN SMALLINT, OBSERVACIONES VARCHAR(100), ACTIVO SMALLINT);
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= %1) DO BEGIN
    INSERT INTO BENCH_LINEAS VALUES (:I, 'ART' || :I, 'Artículo de prueba número ' || :I, MOD(:I, 40),
      CAST('2026-01-01' AS DATE) + MOD(:I, 365), MOD(:I, 17) * 1.5, 12.3456 + MOD(:I, 100),
      (MOD(:I, 17) * 1.5) * (12.3456 + MOD(:I, 100)), MOD(:I, 5) * 2.5, MOD(:I, 4) + 1,
      'Observaciones de la línea ' || :I, MOD(:I, 2));
    I = I + 1;
  END
END^
SET TERM ; ^
)").arg(kRows));
}

double fetchThroughLayer(const fb::ConnectionSettings &settings, qint64 &checksum)
{
    QElapsedTimer timer;
    // Started before the attachment opens, because isql's time includes its own connection.
    timer.start();
    fb::Attachment db;
    db.open(settings);
    fb::Transaction tr(db, QStringLiteral("bench"));
    tr.start();
    fb::Statement st(db);
    st.prepare(tr, QString::fromLatin1(kQuery));
    st.execute(tr);
    int rows = 0;
    double sum = 0;
    qint64 textBytes = 0;
    while (st.fetch()) {
        // Read every column the way a dataset copies it into its record.
        sum += st.asInt(0);
        textBytes += st.asString(1).size() + st.asString(2).size();
        sum += st.asInt(3);
        sum += st.asDateTime(4).date().day();
        sum += st.asDouble(5) + st.asDouble(6) + st.asDouble(7) + st.asDouble(8);
        sum += st.asInt(9);
        textBytes += st.asString(10).size();
        sum += st.asInt(11);
        ++rows;
    }
    tr.commit();
    db.close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    // Mixes the row count, the sums and the text lengths, so that the values read are really used;
    // it is overwritten on each call, not accumulated.
    checksum = rows + qint64(sum) % 1000 + textBytes;
    // A wrong count is only reported on stderr; the time is still returned.
    if (rows != kRows)
        std::fprintf(stderr, "fetched %d rows instead of %d\n", rows, kRows);
    return seconds;
}

double fetchThroughIsql(const QString &file, const QString &folder)
{
    const QString script = folder + QStringLiteral("/query.sql");
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    // The two-argument form of arg replaces both marks in one pass, so a percent sign in the path
    // cannot be taken for a mark.
    f.write(QStringLiteral("SET SQL DIALECT 1;\nSET NAMES ISO8859_1;\nCONNECT '%1' USER 'SYSDBA';\n%2;\n")
                .arg(file, QString::fromLatin1(kQuery))
                .toLatin1());
    // Closing flushes the script to disk before isql opens it.
    f.close();
    QProcess isql;
    // With the null device there is no pipe to drain and no terminal to wait for, though isql
    // still formats every row.
    isql.setStandardOutputFile(QProcess::nullDevice());
    isql.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    // Process start-up falls inside the measured time.
    timer.start();
    isql.start(QStringLiteral(ISQL_PROGRAM), {QStringLiteral("-q"), QStringLiteral("-i"), script});
    isql.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        std::fprintf(stderr, "isql failed with exit code %d\n", isql.exitCode());
    return seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program does at start-up: every date read would otherwise look the zone file up.
    text::pinTimeZone();
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString file = folder.path() + QStringLiteral("/bench.fdb");
    fb::ConnectionSettings settings;
    settings.database = file;
    try {
        createData(settings);
        // One warm-up of each so that both read from the file cache.
        qint64 checksum = 0;
        fetchThroughLayer(settings, checksum);
        fetchThroughIsql(file, folder.path());
        double layer = 1e9, isql = 1e9;
        // The two readers alternate, so a slow spell of the machine tends to touch both, and each
        // keeps its best of three.
        for (int round = 0; round < 3; ++round) {
            layer = std::min(layer, fetchThroughLayer(settings, checksum));
            isql = std::min(isql, fetchThroughIsql(file, folder.path()));
        }
        std::printf("fetch rows: %d\n", kRows);
        std::printf("fetch layer seconds: %.3f\n", layer);
        std::printf("fetch isql seconds: %.3f\n", isql);
        // Below 1 the layer is faster: 0.450 s against 0.500 s prints 0.900.
        std::printf("fetch/isql ratio: %.3f\n", layer / isql);
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
