/*
 * Reads the active sheet of an Excel workbook for the tests by running a Python script with
 * openpyxl and parsing the JSON it prints. leer() does all the outside work and returns a Hoja
 * that holds either the sheet or an error text. celda() and filasTipadas() only look into that
 * value, so they can be called repeatedly without starting another process.
 */
#include "tests/support/libroexcel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace libroexcel {

namespace {

// Each cell is printed as type, text and repr, the order in which leer() picks them up. The bool
// test has to come before the number test, because a Python bool is also an int and True would
// come out as the number 1.0. Numbers pass through float, so 5 has the text "5.0" while its repr
// stays "5". The workbook is loaded without data_only, so an ordinary formula arrives as its text,
// not its result.
const char *const kGuion = R"(
import datetime, json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
def cell(v):
    if v is None:
        return ['', '', '']
    if isinstance(v, bool):
        return ['b', str(v), repr(v)]
    if isinstance(v, (int, float)):
        return ['n', repr(float(v)), repr(v)]
    if isinstance(v, (datetime.datetime, datetime.date, datetime.time)):
        return ['d', v.isoformat(), repr(v)]
    return ['s', str(v), repr(v)]
rows = [[cell(v) for v in row] for row in ws.iter_rows(values_only=True)]
formats = [[c.number_format for c in row] for row in ws.iter_rows()]
widths = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
print(json.dumps({'rows': rows, 'widths': widths, 'formats': formats, 'title': ws.title}))
)";

} // namespace

// Takes addresses such as "B7", in capitals and without "$". A malformed address or one beyond the
// cells read gives an empty Celda, the same as an address never written.
Celda Hoja::celda(const QString &direccion) const
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^([A-Z]+)(\\d+)$")).match(direccion);
    if (!m.hasMatch())
        return {};
    // Letters count in base 26 with A as 1: "AB" is 1 * 26 + 2 = 28, found at index 27.
    int columna = 0;
    for (const QChar c : m.captured(1))
        columna = columna * 26 + (c.unicode() - 'A' + 1);
    // "A0" matches the pattern, and toInt() gives 0 for a number too large, so the lower bound is
    // needed. The row is checked before the column because the column check indexes that row.
    const int fila = m.captured(2).toInt();
    if (fila < 1 || fila > filas.size() || columna > filas[fila - 1].size())
        return {};
    return filas[fila - 1][columna - 1];
}

Hoja leer(const QString &fichero)
{
    Hoja hoja;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kGuion), fichero});
    // waitForFinished() is also false when Python cannot be started; the message then ends without
    // any error output.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        hoja.error = QStringLiteral("openpyxl could not read %1: %2").arg(fichero, QString::fromUtf8(p.readAllStandardError()));
        return hoja;
    }
    const QJsonObject raiz = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    for (const QJsonValue &fila : raiz.value(QStringLiteral("rows")).toArray()) {
        QList<Celda> celdas;
        for (const QJsonValue &c : fila.toArray()) {
            const QJsonArray a = c.toArray();
            celdas.append({a.at(0).toString(), a.at(1).toString(), a.at(2).toString()});
        }
        hoja.filas.append(celdas);
    }
    // The formats come as a second grid parallel to the rows, so they can be filled in only once
    // the cells exist.
    const QJsonArray formatos = raiz.value(QStringLiteral("formats")).toArray();
    for (qsizetype f = 0; f < formatos.size() && f < hoja.filas.size(); ++f) {
        const QJsonArray fila = formatos.at(f).toArray();
        for (qsizetype c = 0; c < fila.size() && c < hoja.filas[f].size(); ++c)
            hoja.filas[f][c].formato = fila.at(c).toString();
    }
    hoja.nombre = raiz.value(QStringLiteral("title")).toString();
    const QJsonObject anchos = raiz.value(QStringLiteral("widths")).toObject();
    for (auto it = anchos.begin(); it != anchos.end(); ++it)
        hoja.anchos.insert(it.key(), it.value().toDouble());
    return hoja;
}

// One line per row, for comparing a whole sheet as text: the number 5, an empty cell and the text
// x give "n:5.0||s:x". Empty cells keep their place between the bars.
QString filasTipadas(const Hoja &hoja)
{
    // A failed read returns its error as the text, so a comparison shows the cause instead of an
    // empty sheet.
    if (!hoja.error.isEmpty())
        return hoja.error;
    QString out;
    for (const QList<Celda> &fila : hoja.filas) {
        QStringList celdas;
        for (const Celda &c : fila)
            celdas.append(c.tipo.isEmpty() ? QString() : c.tipo + QLatin1Char(':') + c.valor);
        out += celdas.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    return out;
}

} // namespace libroexcel
