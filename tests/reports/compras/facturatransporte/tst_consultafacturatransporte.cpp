#include "platform/dataset/field.h"
#include "reports/compras/facturatransporte/consultafacturatransporte.h"
#include "tests/reports/pedidos/basepruebaspedidos.h"

#include <QTest>

#include <functional>

namespace {

using Cambio = std::function<void(SeleccionFacturaTransporte &)>;

const int kEmpresa = 3;

// The rows of a statement: "number/line article" each (a note without lines: "number/").
QStringList filas(data::IBQuery &q)
{
    QStringList l;
    for (; !q.eof(); q.next())
        l << QStringLiteral("%1/%2 %3")
                 .arg(q.fieldByName("NUMERO")->asString(), q.fieldByName("NUMEROLINEA")->asString(),
                      q.fieldByName("CODIGOARTICULO")->asString())
                 .trimmed();
    return l;
}

} // namespace

Q_DECLARE_METATYPE(Cambio)

// The transport invoice listing's statement on the sample's purchase delivery notes: the article
// types and the invoicing states on the notes made for it, each range (one end, both ends)
// against rows the test reads with statements of its own, the day bounds, the fixed order and
// the manual ordering's captions.
class tst_ConsultaFacturaTransporte : public QObject
{
    Q_OBJECT

    BasePruebasPedidos m_base;

    // The company's rows by the test's own statement, with a condition over AC (note), L (line),
    // A (article), F (family), S (supplier), W (the line's warehouse), SD (series).
    QStringList aparte(const QString &condicion, int empresa = kEmpresa) const
    {
        auto q = m_base.leer(
            "SELECT AC.NUMERO, L.NUMEROLINEA, A.CODIGO AS CODIGOARTICULO FROM ALBARANESCOMPRA AC"
            " LEFT JOIN LINEASALBARANCOMPRA L ON L.ALBARANCOMPRA = AC.IDALBARANESCOMPRA"
            " LEFT JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO"
            " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA"
            " LEFT JOIN PROVEEDORES S ON S.IDPROVEEDORES = AC.PROVEEDOR"
            " LEFT JOIN ALMACENES W ON W.IDALMACENES = L.ALMACEN"
            " LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = AC.SERIEDOCUMENTO"
            " WHERE AC.EMPRESA = "
            + QString::number(empresa) + (condicion.isEmpty() ? QString() : " AND " + condicion)
            + " ORDER BY SD.CODIGO, AC.NUMERO, L.NUMEROLINEA");
        QStringList l;
        for (; !q->eof(); q->next())
            l << QStringLiteral("%1/%2 %3")
                     .arg(q->field(0)->asString(), q->field(1)->asString(), q->field(2)->asString())
                     .trimmed();
        return l;
    }

    QStringList correr(const SeleccionFacturaTransporte &s, int empresa = kEmpresa) const
    {
        auto q = m_base.abrir(ConsultaFacturaTransporte(s, empresa));
        return filas(*q);
    }

private slots:
    // The sample's first note of company 3 goes to series "B" (so the series orders before the
    // number and the id) and the lines of note 2300 are numbered backwards (so the line number
    // orders, not the id).
    void initTestCase()
    {
        m_base.preparar({"UPDATE ALBARANESCOMPRA SET SERIEDOCUMENTO = (SELECT IDSERIESDOCUMENTOS FROM SERIESDOCUMENTOS"
                         " WHERE EMPRESA = 3 AND CODIGO = 'B') WHERE EMPRESA = 3 AND NUMERO = 1",
                         "UPDATE LINEASALBARANCOMPRA L SET L.NUMEROLINEA = 5 - L.NUMEROLINEA WHERE L.ALBARANCOMPRA ="
                         " (SELECT IDALBARANESCOMPRA FROM ALBARANESCOMPRA WHERE EMPRESA = 3 AND NUMERO = 2300)"});
    }
    void cleanupTestCase() { m_base.cerrar(); }

    // Each article type, alone and with each invoicing state, on the notes made for them (2300
    // not invoiced, 2301 invoiced, 2302 without lines).
    void tiposYFacturacion_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QStringList>("esperadas");
        const QStringList sinFacturar = {"2300/1 AR0005", "2300/2 TR0003", "2300/3 TR0002", "2300/4 TR0001"};
        const QStringList facturado = {"2301/1 TR0004", "2301/2 TR0005", "2301/3 TR0006", "2301/4 AR0006",
                                       "2301/5 AR0007"};
        const struct
        {
            const char *nombre;
            TipoArticuloTransporte tipo;
            QStringList sinFacturar, facturado;
        } tipos[] = {
            {"Todos", TipoArticuloTransporte::Todos, sinFacturar + QStringList{"2302/"}, facturado},
            {"Punto Verde", TipoArticuloTransporte::PuntoVerde, {"2300/4 TR0001"}, {}},
            {"Envase", TipoArticuloTransporte::Envase, {"2300/1 AR0005"}, {}},
            {"Varios", TipoArticuloTransporte::Varios, {"2300/3 TR0002"}, {}},
            // N, B, S, no type, an empty type and the note without lines
            {"Normal", TipoArticuloTransporte::Normal, {"2300/2 TR0003", "2302/"},
             {"2301/3 TR0006", "2301/4 AR0006", "2301/5 AR0007"}},
            {"Canon", TipoArticuloTransporte::Canon, {}, {"2301/1 TR0004"}},
            {"Radial", TipoArticuloTransporte::Radial, {}, {"2301/2 TR0005"}},
        };
        for (const auto &t : tipos) {
            // in number order: 2300, 2301, then 2302
            QStringList todas = t.sinFacturar + t.facturado;
            if (todas.removeOne("2302/"))
                todas << "2302/";
            QTest::addRow("%s, todos", t.nombre) << int(t.tipo) << 0 << todas;
            QTest::addRow("%s, facturados", t.nombre) << int(t.tipo) << 1 << t.facturado;
            QTest::addRow("%s, sin facturar", t.nombre) << int(t.tipo) << 2 << t.sinFacturar;
        }
    }
    void tiposYFacturacion()
    {
        QFETCH(int, tipo);
        QFETCH(int, estado);
        QFETCH(QStringList, esperadas);
        SeleccionFacturaTransporte s;
        s.AlbaranDesde = "2300";
        s.Tipo = TipoArticuloTransporte(tipo);
        s.Estado = EstadoFacturacionTransporte(estado);
        QCOMPARE(correr(s), esperadas);
    }

    // Over every note of the company: "Normal" keeps the sample's articles without type, and the
    // invoicing states split the sample's notes too.
    void tiposYFacturacionEnLaEmpresa_data()
    {
        QTest::addColumn<Cambio>("cambio");
        QTest::addColumn<QString>("condicion");
        QTest::newRow("normal") << Cambio([](auto &s) { s.Tipo = TipoArticuloTransporte::Normal; })
                                << "(A.TIPOARTICULO IS NULL OR A.TIPOARTICULO IN ('N', 'B', 'S', ''))";
        QTest::newRow("facturados") << Cambio([](auto &s) { s.Estado = EstadoFacturacionTransporte::Facturados; })
                                    << "AC.FACTURACOMPRA IS NOT NULL";
        QTest::newRow("sin facturar") << Cambio([](auto &s) { s.Estado = EstadoFacturacionTransporte::SinFacturar; })
                                      << "AC.FACTURACOMPRA IS NULL";
        QTest::newRow("envase sin facturar") << Cambio([](auto &s) {
            s.Tipo = TipoArticuloTransporte::Envase, s.Estado = EstadoFacturacionTransporte::SinFacturar;
        }) << "A.TIPOARTICULO = 'E' AND AC.FACTURACOMPRA IS NULL";
    }
    void tiposYFacturacionEnLaEmpresa()
    {
        QFETCH(Cambio, cambio);
        QFETCH(QString, condicion);
        SeleccionFacturaTransporte s;
        cambio(s);
        const QStringList esperadas = aparte(condicion);
        QVERIFY(!esperadas.isEmpty());
        QVERIFY(esperadas.size() < aparte({}).size());
        QCOMPARE(correr(s), esperadas);
    }

    // Each range with one end and with both, on rows where it changes the result.
    void rangos_data()
    {
        QTest::addColumn<Cambio>("cambio");
        QTest::addColumn<QString>("condicion");
        QTest::newRow("artículos") << Cambio([](auto &s) { s.ArticuloDesde = "AR0002", s.ArticuloHasta = "AR0006"; })
                                   << "A.CODIGO BETWEEN 'AR0002' AND 'AR0006'";
        QTest::newRow("artículos desde") << Cambio([](auto &s) { s.ArticuloDesde = "TR0004"; }) << "A.CODIGO >= 'TR0004'";
        QTest::newRow("artículos hasta") << Cambio([](auto &s) { s.ArticuloHasta = "AR0003"; }) << "A.CODIGO <= 'AR0003'";
        // the family-less AR0005 passes no family range
        QTest::newRow("familias") << Cambio([](auto &s) { s.FamiliaDesde = "ALI", s.FamiliaHasta = "VAR"; })
                                  << "F.CODIGO BETWEEN 'ALI' AND 'VAR'";
        QTest::newRow("familias desde") << Cambio([](auto &s) { s.FamiliaDesde = "LIM"; }) << "F.CODIGO >= 'LIM'";
        QTest::newRow("familias hasta") << Cambio([](auto &s) { s.FamiliaHasta = "BEB"; }) << "F.CODIGO <= 'BEB'";
        QTest::newRow("proveedores") << Cambio([](auto &s) { s.ProveedorDesde = "02", s.ProveedorHasta = "02"; })
                                     << "S.CODIGO = '02'";
        QTest::newRow("proveedores desde") << Cambio([](auto &s) { s.ProveedorDesde = "02"; }) << "S.CODIGO >= '02'";
        QTest::newRow("proveedores hasta") << Cambio([](auto &s) { s.ProveedorHasta = "01"; }) << "S.CODIGO <= '01'";
        // the line's warehouse: 2300 and 2301 split, the line without warehouse never passes
        QTest::newRow("almacenes") << Cambio([](auto &s) { s.AlmacenDesde = "02", s.AlmacenHasta = "02"; })
                                   << "W.CODIGO = '02'";
        QTest::newRow("almacenes desde") << Cambio([](auto &s) { s.AlmacenDesde = "01"; }) << "W.CODIGO >= '01'";
        QTest::newRow("almacenes hasta") << Cambio([](auto &s) { s.AlmacenHasta = "01"; }) << "W.CODIGO <= '01'";
        QTest::newRow("series") << Cambio([](auto &s) { s.SerieDesde = "B", s.SerieHasta = "B"; }) << "SD.CODIGO = 'B'";
        QTest::newRow("series desde") << Cambio([](auto &s) { s.SerieDesde = "B"; }) << "SD.CODIGO >= 'B'";
        QTest::newRow("series hasta") << Cambio([](auto &s) { s.SerieHasta = "A"; }) << "SD.CODIGO <= 'A'";
        // numbers compare as numbers: 3 is before 2300
        QTest::newRow("números") << Cambio([](auto &s) { s.AlbaranDesde = "3", s.AlbaranHasta = "2301"; })
                                 << "AC.NUMERO BETWEEN 3 AND 2301";
        QTest::newRow("números desde") << Cambio([](auto &s) { s.AlbaranDesde = "2301"; }) << "AC.NUMERO >= 2301";
        QTest::newRow("números hasta") << Cambio([](auto &s) { s.AlbaranHasta = "20"; }) << "AC.NUMERO <= 20";
    }
    void rangos()
    {
        QFETCH(Cambio, cambio);
        QFETCH(QString, condicion);
        SeleccionFacturaTransporte s;
        cambio(s);
        const QStringList esperadas = aparte(condicion);
        QVERIFY(!esperadas.isEmpty());
        QVERIFY(esperadas.size() < aparte({}).size());
        QCOMPARE(correr(s), esperadas);
    }

    // The note with lines in two warehouses is split line by line; the article without family
    // shows "Sin Familia" and the other companies' notes are never listed.
    void almacenesDeLasLineasYFamiliaVacia()
    {
        SeleccionFacturaTransporte s;
        s.AlmacenDesde = "02";
        s.AlmacenHasta = "02";
        s.AlbaranDesde = "2300";
        QCOMPARE(correr(s), (QStringList{"2300/1 AR0005", "2300/3 TR0002", "2301/2 TR0005", "2301/5 AR0007"}));
        SeleccionFacturaTransporte t;
        t.ArticuloDesde = t.ArticuloHasta = "AR0005";
        auto q = m_base.abrir(ConsultaFacturaTransporte(t, kEmpresa));
        QVERIFY(!q->eof());
        for (; !q->eof(); q->next()) {
            QCOMPARE(q->fieldByName("NOMBREFAMILIA")->asString(), "Sin Familia");
            QVERIFY(q->fieldByName("CODIGOFAMILIA")->isNull());
        }
        QCOMPARE(correr({}, 1), aparte({}, 1));
        QVERIFY(!correr({}, 1).contains("2300/1 AR0005"));
    }

    // The day bounds: from 00:00 of the first day to 23:59:59.999 of the last; "Todas" adds none.
    void fechas_data()
    {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<bool>("todas");
        QTest::addColumn<QStringList>("numeros");
        // 2300 on 7 November 2023 at 10:00, 2301 on the 8th at 23:59:30, 2302 on the 9th at 10:00,
        // the first note (series "B") on the 15th, 2 on 20 December
        QTest::newRow("un día, hasta su último minuto") << QDate(2023, 11, 8) << QDate(2023, 11, 8) << false
                                                        << QStringList{"2301"};
        QTest::newRow("desde su primer minuto") << QDate(2023, 11, 9) << QDate(2023, 11, 30) << false
                                                << QStringList{"2302", "1"};
        QTest::newRow("varios días") << QDate(2023, 11, 7) << QDate(2023, 12, 19) << false
                                     << QStringList{"2300", "2301", "2302", "1"};
        QTest::newRow("todas") << QDate(2023, 11, 8) << QDate(2023, 11, 8) << true
                               << QStringList{"2", "3", "2300", "2301", "2302", "1"};
    }
    void fechas()
    {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(bool, todas);
        QFETCH(QStringList, numeros);
        SeleccionFacturaTransporte s;
        s.FechasTodas = todas;
        s.FechasDesde = desde;
        s.FechasHasta = hasta;
        QStringList vistos;
        for (const QString &f : correr(s)) {
            const QString n = f.section(u'/', 0, 0);
            if (vistos.isEmpty() || vistos.last() != n)
                vistos << n;
        }
        QCOMPARE(vistos, numeros);
    }

    // The fixed order: series, number, line (not the ids: the first note is of series "B" and
    // the lines of 2300 are numbered backwards).
    void ordenFijo()
    {
        const QStringList filasOrden = correr({});
        QCOMPARE(filasOrden, aparte({}));
        QCOMPARE(filasOrden.last().section(u'/', 0, 0), "1");
        QCOMPARE(filasOrden.mid(filasOrden.indexOf("2300/1 AR0005"), 4),
                 (QStringList{"2300/1 AR0005", "2300/2 TR0003", "2300/3 TR0002", "2300/4 TR0001"}));
    }

    // Each caption of the manual ordering orders the rows by its column, the direction written
    // after the last column; both dates order by the note's one date.
    void ordenacionManual_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("campo");
        const char *const t[][2] = {
            {"Serie", "CODIGOSERIESDOCUMENTOS"}, {"Número", "NUMERO"},
            {"Fecha Pedido", "FECHAALBARAN"},    {"Fecha Recepción", "FECHAALBARAN"},
            {"Cód. Proveedor", "CODIGOPROVEEDOR"}, {"Proveedor", "NOMBREPROVEEDOR"},
            {"Cód. Almacén", "CODIGOALMACEN"},   {"Almacén", "NOMBREALMACEN"},
            {"Cód. Familia", "CODIGOFAMILIA"},   {"Familia", "NOMBREFAMILIA"},
            {"Cód. Artículo", "CODIGOARTICULO"}, {"Artículo", "NOMBREARTICULO"},
        };
        for (const auto &c : t)
            QTest::newRow(c[0]) << QString::fromUtf8(c[0]) << QString::fromLatin1(c[1]);
    }
    void ordenacionManual()
    {
        QFETCH(QString, caption);
        QFETCH(QString, campo);
        QVERIFY(CamposOrdenFacturaTransporte().contains(caption));
        for (bool descendente : {false, true}) {
            const QStringList columnas = ColumnasDeCaptions({caption}, ColumnasOrdenFacturaTransporte());
            QCOMPARE(columnas.size(), 1);
            SeleccionFacturaTransporte s;
            s.OrderBy = "ORDER BY " + columnas.first() + (descendente ? " DESC" : " ASC");
            auto q = m_base.abrir(ConsultaFacturaTransporte(s, kEmpresa));
            // nulls (a note without lines, a line without warehouse) first ascending, last descending
            QList<QVariant> valores;
            for (; !q->eof(); q->next()) {
                const data::Field *f = q->fieldByName(campo);
                // "Sin Familia" stands for a family the row has not
                const bool nulo = f->isNull() || (campo == "NOMBREFAMILIA" && q->fieldByName("CODIGOFAMILIA")->isNull());
                valores << (nulo ? QVariant() : f->value());
            }
            QVERIFY(valores.size() > 10);
            bool distintos = false;
            for (int i = 1; i < valores.size(); ++i) {
                const QVariant &a = valores[i - 1], &b = valores[i];
                if (a == b)
                    continue;
                distintos = true;
                bool enOrden;
                if (!a.isValid() || !b.isValid())
                    enOrden = descendente ? !b.isValid() : !a.isValid();
                else
                    enOrden = descendente ? QVariant::compare(b, a) == QPartialOrdering::Less
                                          : QVariant::compare(a, b) == QPartialOrdering::Less;
                QVERIFY2(enOrden, qPrintable(QStringLiteral("%1: %2 before %3").arg(caption, a.toString(), b.toString())));
            }
            QVERIFY(distintos);
        }
    }
};

QTEST_MAIN(tst_ConsultaFacturaTransporte)
#include "tst_consultafacturatransporte.moc"
