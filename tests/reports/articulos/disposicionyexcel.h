#pragma once

#include "controls/grid/tqndbgrid.h"
#include "core/components/tqnibquery.h"
#include "core/servicios/exportarexcel.h"
#include "reports/comun/paginaresultado.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

// What both last-price listings owe their grid: the user's layout kept in the report's own file
// (`fichero`, where the layouts saved before are), a moved column where the user left it when the
// report opens again, and "Excel" exporting the grid's rows under the report's saved column sets
// (`prefijo`). `abrir` opens the report with every box ticked and the dates not applied.
template<class Entorno, class Abrir>
void ComprobarDisposicionYExcel(Entorno &e, Abrir abrir, TqnIBQuery &consulta, const QString &fichero,
                                const QString &prefijo)
{
    const QString ruta = QDir(e.carpeta->path()).filePath(fichero);
    auto campos = [](const TqnDBGrid &g) {
        QStringList l;
        for (const QString &c : g.Selected)
            l << c.section(u'\t', 0, 0);
        return l;
    };
    QStringList movidas;
    {
        auto &f = abrir();
        movidas = campos(*f.qnDBGridConsulta);
        QVERIFY(movidas.size() > 2);
        movidas.move(0, 2);
        f.qnDBGridConsulta->horizontalHeader()->moveSection(0, 2);
        QTRY_VERIFY(QFile::exists(ruta));
        QCOMPARE(campos(*f.qnDBGridConsulta), movidas);
    }
    auto &g = abrir();
    QCOMPARE(campos(*g.qnDBGridConsulta), movidas);

    QList<QPair<data::DataSource *, QString>> exportados;
    const auto anterior = InstalarDialogoExportarExcel(
        [&](data::DataSource *fuente, const QString &p) { exportados.append({fuente, p}); });
    const auto restaurar = qScopeGuard([&] { InstalarDialogoExportarExcel(anterior); });
    g.BotonConfirmar->click();
    QVERIFY(consulta.isActive());
    g.Detalle->BotonExcel->click();
    QCOMPARE(exportados.size(), 1);
    QCOMPARE(exportados.first().first, g.qnDBGridConsulta->DataSource());
    QCOMPARE(exportados.first().second, prefijo);
}
