#pragma once

#include "controls/grid/tqndbgrid.h"
#include "core/components/tqnibquery.h"
#include "core/servicios/exportarexcel.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

//! The fields of a grid's column list, in order.
inline QStringList CamposColumnas(const QStringList &columnas)
{
    QStringList l;
    for (const QString &c : columnas)
        l << c.section(QLatin1Char('\t'), 0, 0);
    return l;
}

// The user drops the grid's second column and the layout is saved to the file the report keeps
// it in (`ruta`); `guardadas` gets the columns saved.
inline void GuardarSinSegundaColumna(TqnDBGrid &g, const QString &ruta, QStringList &guardadas)
{
    guardadas = g.Selected;
    QVERIFY(guardadas.size() > 3);
    guardadas.removeAt(1);
    g.Selected = guardadas;
    g.ApplySelected();
    TFormInforme::ActivarFicheroRejilla(g, ruta);
    QVERIFY(g.SaveToIniFile());
}

// What a report owes its grid's layout: kept in the report's own file (`fichero`, where the
// layouts saved before are), a moved column stands where the user left it, and again when the
// report opens anew. `abrir` opens the report (through `e.abrir`) as the test wants it; the form
// opened last stays in `e.form`.
template<class Entorno, class Abrir>
void ComprobarDisposicion(Entorno &e, Abrir abrir, const QString &fichero)
{
    const QString ruta = QDir(e.carpeta->path()).filePath(fichero);
    auto campos = [](const TqnDBGrid &g) { return CamposColumnas(g.Selected); };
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
}

// "Excel" on the result page exports the grid's rows under the report's saved column sets
// (`prefijo`), once the selection has run over `consulta`.
template<class Formulario>
void ComprobarExcel(Formulario &g, TqnIBQuery &consulta, const QString &prefijo)
{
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

// Both of the above, the export on the report opened again with the moved column (the last-price
// listings: `abrir` opens them with every box ticked and the dates not applied).
template<class Entorno, class Abrir>
void ComprobarDisposicionYExcel(Entorno &e, Abrir abrir, TqnIBQuery &consulta, const QString &fichero,
                                const QString &prefijo)
{
    ComprobarDisposicion(e, abrir, fichero);
    if (QTest::currentTestFailed())
        return;
    ComprobarExcel(*e.form, consulta, prefijo);
}
