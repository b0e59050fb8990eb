#include "platform/dataset/field.h"
#include "reports/facturas/listado347/consultalistado347.h"
#include "tests/reports/ventas/basepruebasventas.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The sample's company that holds the listing's cases (customers CT0001-CT0009, invoices
// 2300-2324 over 2023 and 2024) next to its other invoices.
const int kEmpresa = 3;

// One sales invoice of the company as the test reads it, with everything a condition looks at.
struct Factura
{
    int numero = 0;
    QString codigo, nombre, direccion;
    QVariant nif; // null: none
    int idCliente = 0;
    QString serie;
    int privada = 0;
    double retencion = 0;
    QVariant tipoRegimen;
    QString agente, formaPago, grupo; // empty: none
    QDateTime fecha;
    double total = 0;
};

// A row of the listing: its key and what it sums.
struct Fila
{
    QVariant nif;
    QString codigo, nombre, direccion;
    int idCliente = 0, numero = 0;
    double suma = 0;
};

QString clave(const QVariant &v) { return v.isNull() ? QStringLiteral("<null>") : QLatin1Char('"') + v.toString() + QLatin1Char('"'); }

bool enRango(const QString &valor, const QString &desde, const QString &hasta)
{
    // A master left empty compares with nothing: its rows fall out of any range.
    if (!desde.isEmpty() && (valor.isEmpty() || valor < desde))
        return false;
    if (!hasta.isEmpty() && (valor.isEmpty() || valor > hasta))
        return false;
    return true;
}

qint64 numeroCaja(const QString &texto, qint64 vacio)
{
    if (texto.trimmed().isEmpty())
        return vacio;
    return std::min<qint64>(texto.toLongLong(), std::numeric_limits<int>::max());
}

// What the test expects a selection to count, worked out in code over the invoices.
bool cuenta(const Factura &f, const SeleccionListado347 &s, const QDateTime &desde, const QDateTime &hasta)
{
    if (f.privada != 0 || f.retencion != 0 || f.tipoRegimen.isNull() || f.tipoRegimen.toInt() >= 3)
        return false;
    if (!s.SeriesTodos) {
        if (!enRango(f.serie, s.SerieFacturaDesde, s.SerieFacturaHasta))
            return false;
        if (!s.SerieFacturaDesde.isEmpty() && f.numero < numeroCaja(s.NumeroFacturaDesde, 0))
            return false;
        if (!s.SerieFacturaHasta.isEmpty() && f.numero > numeroCaja(s.NumeroFacturaHasta, std::numeric_limits<int>::max()))
            return false;
    }
    if (!enRango(f.agente, s.AgenteDesde, s.AgenteHasta))
        return false;
    if (!s.ClientesTodos && !enRango(f.codigo, s.ClienteDesde, s.ClienteHasta))
        return false;
    if (!s.FormaPagoTodos && !enRango(f.formaPago, s.FormaPagoDesde, s.FormaPagoHasta))
        return false;
    if (!s.GrupoCliTodos && !enRango(f.grupo, s.GrupoClienteDesde, s.GrupoClienteHasta))
        return false;
    return f.fecha >= desde && f.fecha <= hasta;
}

// Groups the counted invoices by the key, with the smallest code, name, address and customer id.
std::map<QString, Fila> agrupar(const QList<Factura> &facturas, const SeleccionListado347 &s, const QDateTime &desde,
                                const QDateTime &hasta)
{
    std::map<QString, Fila> g;
    for (const Factura &f : facturas) {
        if (!cuenta(f, s, desde, hasta))
            continue;
        const QString k = s.Totalizar == TotalizarListado347::PorNif ? clave(f.nif) : f.codigo;
        auto [it, nueva] = g.try_emplace(k);
        Fila &r = it->second;
        if (nueva) {
            r.nif = f.nif;
            r.codigo = f.codigo;
            r.nombre = f.nombre;
            r.direccion = f.direccion;
            r.idCliente = f.idCliente;
        }
        r.codigo = std::min(r.codigo, f.codigo);
        r.nombre = std::min(r.nombre, f.nombre);
        r.direccion = std::min(r.direccion, f.direccion);
        r.idCliente = std::min(r.idCliente, f.idCliente);
        r.suma += f.total;
        ++r.numero;
    }
    return g;
}

bool igual(double a, double b) { return std::abs(a - b) < 0.005; }

SeleccionListado347 anio2023(TotalizarListado347 t = TotalizarListado347::PorNif)
{
    SeleccionListado347 s;
    s.Empresa = kEmpresa;
    s.FechaDesde = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
    s.FechaHasta = QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59));
    s.Ahora = QDateTime::currentDateTime();
    s.Totalizar = t;
    return s;
}

} // namespace

Q_DECLARE_METATYPE(TotalizarListado347)
Q_DECLARE_METATYPE(OrdenListado347)

// The listing's statements on the sample database, company 3, against sums the test works out
// in code from the invoices: every range, the period, the threshold, the totalling and the order,
// and the quarter statements, every key at once and without the threshold.
class tst_ConsultaListado347 : public QObject
{
    Q_OBJECT

    BasePruebasVentas m_base;
    QList<Factura> m_facturas;

    QList<Fila> listado(const ConsultaLineas &c)
    {
        auto q = m_base.abrir(c, kEmpresa);
        QList<Fila> l;
        for (q->first(); !q->eof(); q->next()) {
            Fila f;
            f.nif = q->fieldByName(QStringLiteral("NIF"))->value();
            f.codigo = q->fieldByName(QStringLiteral("CODIGO"))->asString();
            f.nombre = q->fieldByName(QStringLiteral("NOMBRE"))->asString();
            f.direccion = q->fieldByName(QStringLiteral("DIRECCION"))->asString();
            f.idCliente = q->fieldByName(QStringLiteral("IDCLIENTES"))->asInteger();
            f.numero = q->fieldByName(QStringLiteral("NUMEROFACTURAS"))->asInteger();
            f.suma = q->fieldByName(QStringLiteral("SUMATOTAL"))->asFloat();
            l << f;
        }
        return l;
    }

    // The listing of a selection compared with the test's own groups above the threshold, and
    // its order checked; answers the rows.
    QList<Fila> comparar(const SeleccionListado347 &s)
    {
        const QList<Fila> l = listado(ConstruirListado347(s).principal);
        std::map<QString, Fila> esperado = agrupar(m_facturas, s, DesdeListado347(s), HastaListado347(s));
        std::erase_if(esperado, [&](const auto &p) { return p.second.suma < s.Importe - 1e-9; });
        if (l.size() != int(esperado.size())) {
            QStringList claves;
            for (const Fila &f : l)
                claves << (s.Totalizar == TotalizarListado347::PorNif ? clave(f.nif) : f.codigo);
            qWarning() << "listed:" << claves << "expected" << esperado.size();
        }
        [&] { QCOMPARE(l.size(), int(esperado.size())); }();
        for (const Fila &f : l) {
            const QString k = s.Totalizar == TotalizarListado347::PorNif ? clave(f.nif) : f.codigo;
            const auto it = esperado.find(k);
            [&] {
                QVERIFY2(it != esperado.end(), qPrintable(k));
                QVERIFY2(igual(f.suma, it->second.suma), qPrintable(k));
                QCOMPARE(f.numero, it->second.numero);
                QCOMPARE(f.codigo, it->second.codigo);
                QCOMPARE(f.nombre, it->second.nombre);
                QCOMPARE(f.direccion, it->second.direccion);
                QCOMPARE(f.idCliente, it->second.idCliente);
            }();
        }
        // The order: each row's sort value not below the one before (a null tax number first).
        for (int i = 1; i < l.size(); ++i) {
            const Fila &a = l[i - 1], &b = l[i];
            switch (s.Orden) {
            case OrdenListado347::Codigo: [&] { QVERIFY(a.codigo <= b.codigo); }(); break;
            case OrdenListado347::Nombre: [&] { QVERIFY2(a.nombre <= b.nombre, qPrintable(a.nombre + " / " + b.nombre)); }(); break;
            case OrdenListado347::Nif:
                [&] { QVERIFY(a.nif.isNull() || (!b.nif.isNull() && a.nif.toString() <= b.nif.toString())); }();
                break;
            case OrdenListado347::Importe: [&] { QVERIFY(a.suma <= b.suma + 1e-9); }(); break;
            }
        }
        return l;
    }

    // A quarter's rows of a key (tax number, or customer id by code), from the quarter statement
    // as the data module opens it: every key at once, each key on one row at most, a null key
    // matching none.
    QList<Fila> trimestre(const SeleccionListado347 &s, int t, const QVariant &buscar)
    {
        ConsultaLineas c = ConstruirListado347(s).trimestre;
        const QDate desde = DesdeListado347(s).date(), hasta = HastaListado347(s).date();
        c.asignar(QStringLiteral("ParFechaFacturaDesde"), QDateTime(QDate(desde.year(), 3 * t + 1, 1), QTime(0, 0)));
        c.asignar(QStringLiteral("ParFechaFacturaHasta"),
                  QDateTime(QDate(hasta.year(), 3 * t + 3, 1).addMonths(1).addDays(-1), QTime(23, 59, 59)));
        const bool porNif = s.Totalizar == TotalizarListado347::PorNif;
        QList<Fila> deLaClave;
        QSet<QString> vistas;
        for (const Fila &f : listado(c)) {
            const QVariant k = porNif ? f.nif : QVariant(f.idCliente);
            if (k.isNull())
                continue;
            [&] { QVERIFY2(!vistas.contains(k.toString()), qPrintable(k.toString())); }();
            vistas.insert(k.toString());
            if (!buscar.isNull() && k.toString() == buscar.toString())
                deLaClave << f;
        }
        return deLaClave;
    }

private slots:
    void initTestCase()
    {
        m_base.preparar({});
        ConsultaLineas c(QStringList{
            QStringLiteral("SELECT F.NUMERO, C.CODIGO, C.NOMBRE, C.DIRECCION, C.NIF, C.IDCLIENTES, S.CODIGO AS SERIE,"),
            QStringLiteral("  S.PRIVADOSN, F.IMPORTERETENCION, R.TIPOREGIMENIVA, A.CODIGO AS AGENTE, FP.CODIGO AS FP,"),
            QStringLiteral("  G.CODIGO AS GRUPO, F.FECHAALTAFACTURA, F.TOTALFACTURA"),
            QStringLiteral("FROM FACTURASVENTA F JOIN CLIENTES C ON C.IDCLIENTES = F.CLIENTE"),
            QStringLiteral("  JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = F.SERIEFACTURA"),
            QStringLiteral("  JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = F.FORMAPAGO"),
            QStringLiteral("  JOIN REGIMENESIVA R ON R.IDREGIMENESIVA = F.REGIMENIVA"),
            QStringLiteral("  LEFT JOIN AGENTESVENTA A ON A.IDAGENTESVENTA = F.AGENTEENCARGADOCOBRO"),
            QStringLiteral("  LEFT JOIN GRUPOSCLIENTES G ON G.IDGRUPOSCLIENTES = C.GRUPOCLIENTES"),
            QStringLiteral("WHERE F.EMPRESA = :ParEmpresa")});
        auto q = m_base.abrir(c, kEmpresa);
        for (q->first(); !q->eof(); q->next()) {
            Factura f;
            f.numero = q->fieldByName(QStringLiteral("NUMERO"))->asInteger();
            f.codigo = q->fieldByName(QStringLiteral("CODIGO"))->asString();
            f.nombre = q->fieldByName(QStringLiteral("NOMBRE"))->asString();
            f.direccion = q->fieldByName(QStringLiteral("DIRECCION"))->asString();
            f.nif = q->fieldByName(QStringLiteral("NIF"))->value();
            f.idCliente = q->fieldByName(QStringLiteral("IDCLIENTES"))->asInteger();
            f.serie = q->fieldByName(QStringLiteral("SERIE"))->asString();
            f.privada = q->fieldByName(QStringLiteral("PRIVADOSN"))->asInteger();
            f.retencion = q->fieldByName(QStringLiteral("IMPORTERETENCION"))->asFloat();
            f.tipoRegimen = q->fieldByName(QStringLiteral("TIPOREGIMENIVA"))->value();
            f.agente = q->fieldByName(QStringLiteral("AGENTE"))->asString();
            f.formaPago = q->fieldByName(QStringLiteral("FP"))->asString();
            f.grupo = q->fieldByName(QStringLiteral("GRUPO"))->asString();
            f.fecha = q->fieldByName(QStringLiteral("FECHAALTAFACTURA"))->asDateTime();
            f.total = q->fieldByName(QStringLiteral("TOTALFACTURA"))->asFloat();
            m_facturas << f;
        }
        QVERIFY(m_facturas.size() > 25);
    }
    void cleanupTestCase() { m_base.cerrar(); }

    // Every range, each number bound and the period, by tax number and by code, in the four
    // orders; each case is checked to change the listing of the whole year 2023.
    void seleccion_data()
    {
        QTest::addColumn<QString>("rango");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("numeroDesde");
        QTest::addColumn<QString>("numeroHasta");
        QTest::addColumn<bool>("todas");
        QTest::addColumn<TotalizarListado347>("totalizar");
        QTest::addColumn<OrdenListado347>("orden");
        struct Caso
        {
            const char *nombre, *rango, *desde, *hasta, *numeroDesde, *numeroHasta;
        };
        const Caso casos[] = {
            {"nothing", "", "", "", "", ""},
            {"customers", "cliente", "CT0001", "CT0005", "", ""},
            {"customers from", "cliente", "CT0003", "", "", ""},
            {"customers to", "cliente", "", "CT0002", "", ""},
            {"agents", "agente", "02", "02", "", ""},
            {"agents to", "agente", "", "01", "", ""},
            {"payment methods", "formapago", "R30", "R30", "", ""},
            {"payment methods to", "formapago", "", "CON", "", ""},
            {"customer groups", "grupo", "02", "03", "", ""},
            {"customer groups to", "grupo", "", "01", "", ""},
            {"series and numbers", "serie", "A", "A", "2301", "2316"},
            {"series, number to empty", "serie", "A", "A", "2316", ""},
            {"series, number to beyond the column", "serie", "A", "A", "2303", "9999999999"},
            {"series from only", "serie", "A", "", "2310", "2312"},
            {"series to only", "serie", "", "A", "2310", "2312"},
            {"series other", "serie", "R", "Z", "0", "99999999"},
            {"threshold 0", "importe", "0", "", "", ""},
        };
        const char *ordenes[] = {"code", "name", "tax number", "total"};
        for (const Caso &c : casos)
            for (bool todas : {false, true})
                for (TotalizarListado347 t : {TotalizarListado347::PorNif, TotalizarListado347::PorCodigo})
                    for (int o = 0; o < 4; ++o)
                        QTest::addRow("%s, %s, %s, by %s", c.nombre, todas ? "all dates" : "2023",
                                      t == TotalizarListado347::PorNif ? "by tax number" : "by code", ordenes[o])
                            << c.rango << c.desde << c.hasta << c.numeroDesde << c.numeroHasta << todas << t
                            << static_cast<OrdenListado347>(o);
    }
    void seleccion()
    {
        QFETCH(QString, rango);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, numeroDesde);
        QFETCH(QString, numeroHasta);
        QFETCH(bool, todas);
        QFETCH(TotalizarListado347, totalizar);
        QFETCH(OrdenListado347, orden);
        SeleccionListado347 s = anio2023(totalizar);
        s.FechasTodas = todas;
        s.Orden = orden;
        if (rango == QLatin1String("cliente")) {
            s.ClientesTodos = false;
            s.ClienteDesde = desde;
            s.ClienteHasta = hasta;
        } else if (rango == QLatin1String("agente")) {
            s.AgentesTodos = false;
            s.AgenteDesde = desde;
            s.AgenteHasta = hasta;
        } else if (rango == QLatin1String("formapago")) {
            s.FormaPagoTodos = false;
            s.FormaPagoDesde = desde;
            s.FormaPagoHasta = hasta;
        } else if (rango == QLatin1String("grupo")) {
            s.GrupoCliTodos = false;
            s.GrupoClienteDesde = desde;
            s.GrupoClienteHasta = hasta;
        } else if (rango == QLatin1String("serie")) {
            s.SeriesTodos = false;
            s.SerieFacturaDesde = desde;
            s.SerieFacturaHasta = hasta;
            s.NumeroFacturaDesde = numeroDesde;
            s.NumeroFacturaHasta = numeroHasta;
        } else if (rango == QLatin1String("importe")) {
            s.Importe = desde.toDouble();
        }
        const QList<Fila> l = comparar(s);
        if (rango.isEmpty())
            return;
        // The condition changes the listing: the same run without it gives other rows or sums.
        SeleccionListado347 sin = anio2023(totalizar);
        sin.FechasTodas = todas;
        sin.Orden = orden;
        const QList<Fila> otra = listado(ConstruirListado347(sin).principal);
        bool distinta = otra.size() != l.size();
        for (int i = 0; !distinta && i < l.size(); ++i)
            distinta = !igual(otra[i].suma, l[i].suma) || otra[i].numero != l[i].numero;
        QVERIFY(distinta);
    }

    // The pinned cases of the whole year 2023 at the threshold 3005,06.
    void casosDelAnio()
    {
        // By tax number: CT0001 and CT0002 share B34700001 (3200.00 over 7 invoices) with the
        // smallest code (CT0001) and name and address (CT0002's); the null and the empty numbers
        // each make one row; CT0007 reaches 3005.06 exactly and is listed, CT0008 (3005.05) is
        // not; CT0009 has only invoices that never count.
        const QList<Fila> porNif = comparar(anio2023());
        auto buscar = [](const QList<Fila> &l, const std::function<bool(const Fila &)> &p) {
            const auto it = std::find_if(l.begin(), l.end(), p);
            return it == l.end() ? nullptr : &*it;
        };
        const Fila *compartido = buscar(porNif, [](const Fila &f) { return f.nif.toString() == "B34700001"; });
        QVERIFY(compartido);
        QVERIFY(igual(compartido->suma, 3200));
        QCOMPARE(compartido->numero, 7);
        QCOMPARE(compartido->codigo, QStringLiteral("CT0001"));
        QCOMPARE(compartido->nombre, QStringLiteral("Bodegas Berrocal"));
        QCOMPARE(compartido->direccion, QStringLiteral("Avenida del Puerto, 7"));
        const Fila *nulo = buscar(porNif, [](const Fila &f) { return f.nif.isNull(); });
        QVERIFY(nulo);
        QVERIFY(igual(nulo->suma, 3300));
        QCOMPARE(nulo->numero, 2);
        const Fila *vacio = buscar(porNif, [](const Fila &f) { return !f.nif.isNull() && f.nif.toString().isEmpty(); });
        QVERIFY(vacio);
        // CT0005's invoice under the exempt regime (kind 2) counts.
        QVERIFY(igual(vacio->suma, 3400));
        QVERIFY(buscar(porNif, [](const Fila &f) { return f.nif.toString() == "B34700007"; }));
        QVERIFY(!buscar(porNif, [](const Fila &f) { return f.nif.toString() == "B34700008"; }));
        QVERIFY(!buscar(porNif, [](const Fila &f) { return f.nif.toString() == "B34700009"; }));

        // By code with no threshold: the two customers of one tax number are two rows; CT0001's
        // credit invoice (-150.00) reduces its sum.
        SeleccionListado347 s = anio2023(TotalizarListado347::PorCodigo);
        s.Importe = 0;
        const QList<Fila> porCodigo = comparar(s);
        const Fila *uno = buscar(porCodigo, [](const Fila &f) { return f.codigo == "CT0001"; });
        const Fila *dos = buscar(porCodigo, [](const Fila &f) { return f.codigo == "CT0002"; });
        QVERIFY(uno && dos);
        QVERIFY(igual(uno->suma, 2650));
        QCOMPARE(uno->numero, 5);
        QVERIFY(igual(dos->suma, 550));
        QVERIFY(!buscar(porCodigo, [](const Fila &f) { return f.codigo == "CT0009"; }));
        // At the threshold neither is listed alone.
        s.Importe = kImporteListado347;
        const QList<Fila> conUmbral = comparar(s);
        QVERIFY(!buscar(conUmbral, [](const Fila &f) { return f.codigo == "CT0001" || f.codigo == "CT0002"; }));
    }

    // The quarter statements: every key, no threshold, the selection's values; each key's row
    // sums that key's invoices of the quarter.
    void trimestres_data()
    {
        QTest::addColumn<TotalizarListado347>("totalizar");
        QTest::addColumn<QString>("rango");
        QTest::addColumn<bool>("todas");
        for (TotalizarListado347 t : {TotalizarListado347::PorNif, TotalizarListado347::PorCodigo})
            for (const char *rango : {"", "cliente", "serie"})
                for (bool todas : {false, true})
                    QTest::addRow("%s, %s, %s", t == TotalizarListado347::PorNif ? "by tax number" : "by code",
                                  *rango ? rango : "no range", todas ? "all dates" : "2023")
                        << t << QString::fromLatin1(rango) << todas;
    }
    void trimestres()
    {
        QFETCH(TotalizarListado347, totalizar);
        QFETCH(QString, rango);
        QFETCH(bool, todas);
        SeleccionListado347 s = anio2023(totalizar);
        s.FechasTodas = todas;
        s.Importe = 0;
        if (rango == QLatin1String("cliente")) {
            s.ClientesTodos = false;
            s.ClienteDesde = QStringLiteral("CT0001");
            s.ClienteHasta = QStringLiteral("CT0006");
        } else if (rango == QLatin1String("serie")) {
            s.SeriesTodos = false;
            s.SerieFacturaDesde = s.SerieFacturaHasta = QStringLiteral("A");
            s.NumeroFacturaDesde = QStringLiteral("2301");
            s.NumeroFacturaHasta = QStringLiteral("2318");
        }
        const QDate desde = DesdeListado347(s).date(), hasta = HastaListado347(s).date();
        int conFilas = 0;
        for (const Fila &f : comparar(s)) {
            const QVariant buscar = totalizar == TotalizarListado347::PorNif ? f.nif : QVariant(f.idCliente);
            for (int t = 0; t < 4; ++t) {
                const QList<Fila> q = trimestre(s, t, buscar);
                // The test's own sum: the row's invoices of the quarter, its first day in the
                // year of the start to its last day in the year of the end.
                SeleccionListado347 s2 = s;
                const auto g = agrupar(m_facturas, s2, QDateTime(QDate(desde.year(), 3 * t + 1, 1), QTime(0, 0)),
                                       QDateTime(QDate(hasta.year(), 3 * t + 3, 1).addMonths(1).addDays(-1),
                                                 QTime(23, 59, 59)));
                const QString k = totalizar == TotalizarListado347::PorNif ? clave(f.nif) : f.codigo;
                const auto it = g.find(k);
                if (f.nif.isNull() && totalizar == TotalizarListado347::PorNif) {
                    // No tax number equals null: the null row's quarters stay empty.
                    QCOMPARE(q.size(), 0);
                } else if (it == g.end()) {
                    QCOMPARE(q.size(), 0);
                } else {
                    QCOMPARE(q.size(), 1);
                    QVERIFY2(igual(q[0].suma, it->second.suma), qPrintable(k));
                    QCOMPARE(q[0].numero, it->second.numero);
                    ++conFilas;
                }
            }
        }
        QVERIFY(conFilas > 4);
    }

    // CT0001 and CT0002 by tax number over 2023: each quarter below the threshold still has its
    // row (1300.00, 800.00, 850.00, 250.00); the first quarter counts from 1 January although the
    // period starts on 15 February, and the last to 31 December although it ends on 20 November.
    void trimestresFijos()
    {
        SeleccionListado347 s = anio2023();
        s.FechaDesde = QDateTime(QDate(2023, 2, 15), QTime(0, 0));
        s.FechaHasta = QDateTime(QDate(2023, 11, 20), QTime(23, 59, 59));
        s.Importe = 0;
        const double esperado[] = {1300, 800, 850, 250};
        for (int t = 0; t < 4; ++t) {
            const QList<Fila> q = trimestre(s, t, QStringLiteral("B34700001"));
            QCOMPARE(q.size(), 1);
            QVERIFY2(igual(q[0].suma, esperado[t]), qPrintable(QString::number(q[0].suma)));
        }
        // The main statement keeps the period: CT0001's invoice of 10 February is out (800 + 600 +
        // 400 - 150 of CT0001 and 300 + 250 of CT0002).
        const QList<Fila> l = comparar(s);
        const auto it = std::find_if(l.begin(), l.end(), [](const Fila &f) { return f.nif.toString() == "B34700001"; });
        QVERIFY(it != l.end());
        QVERIFY(igual(it->suma, 2200));
        // "Todas": from 1900 to now; a quarter runs from its first day in 1900 to its last day in
        // this year, so the first one already holds every invoice of 2023 and 2024 of the number.
        s.FechasTodas = true;
        QCOMPARE(DesdeListado347(s), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        QCOMPARE(HastaListado347(s), s.Ahora);
        const QList<Fila> q = trimestre(s, 0, QStringLiteral("B34700001"));
        QCOMPARE(q.size(), 1);
        QVERIFY(igual(q[0].suma, 3200 + 700 + 500 + 200));
    }

    // The threshold as typed: the point of the thousands goes, the comma separates the
    // decimals; a text with two commas does not read.
    void importe_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("limpio");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<double>("valor");
        QTest::newRow("default") << "3005,06" << "3005,06" << true << 3005.06;
        QTest::newRow("thousands point") << "3.005,06" << "3005,06" << true << 3005.06;
        QTest::newRow("whole") << "1000" << "1000" << true << 1000.0;
        QTest::newRow("empty") << "" << "0" << true << 0.0;
        QTest::newRow("two commas") << "3005,06,1" << "3005,06,1" << false << 0.0;
        QTest::newRow("letters and a minus") << "-12a,5" << "12,5" << true << 12.5;
        QTest::newRow("every digit") << "9.876.543.210,19" << "9876543210,19" << true << 9876543210.19;
    }
    void importe()
    {
        QFETCH(QString, texto);
        QFETCH(QString, limpio);
        QFETCH(bool, valido);
        QFETCH(double, valor);
        const ImporteListado347 i = LeerImporteListado347(texto);
        QCOMPARE(i.limpio, limpio);
        QCOMPARE(i.valido, valido);
        if (valido)
            QCOMPARE(i.valor, valor);
    }
};

QTEST_GUILESS_MAIN(tst_ConsultaListado347)
#include "tst_consultalistado347.moc"
