#pragma once

#include "core/servicios/monedas.h"
#include "core/varios/varios.h"
#include "platform/report/render/preparedpages.h"
#include "platform/text/numberformat.h"

#include <QImage>
#include <QMap>
#include <QStringList>

#include <algorithm>

// The prepared pages of a statistics report read as lines, page by page: the texts of each
// printed line from left to right.
inline QList<QList<QStringList>> LineasPorPagina(const report::PreparedPages &p)
{
    QList<QList<QStringList>> paginas;
    for (int i = 0; i < p.pageCount(); ++i) {
        QMap<int, QList<report::TextRun>> porAltura;
        for (const report::TextRun &t : p.textRuns(i))
            porAltura[t.rect.top()].append(t);
        QList<QStringList> lineas;
        for (auto &fila : porAltura) {
            std::sort(fila.begin(), fila.end(), [](const auto &a, const auto &b) { return a.rect.left() < b.rect.left(); });
            QStringList l;
            for (const report::TextRun &t : fila)
                l << t.text;
            lineas << l;
        }
        paginas << lineas;
    }
    return paginas;
}

// The same lines, pages one after the other.
inline QList<QStringList> LineasPaginas(const report::PreparedPages &p)
{
    QList<QStringList> lineas;
    for (const QList<QStringList> &pagina : LineasPorPagina(p))
        lineas += pagina;
    return lineas;
}

// The pictures the pages print, page after page.
inline QList<QImage> ImagenesPaginas(const report::PreparedPages &p)
{
    QList<QImage> imagenes;
    for (int pagina = 0; pagina < p.pageCount(); ++pagina)
        for (const report::Primitive &prim : p.pages[size_t(pagina)].primitives())
            if (prim.kind == report::Primitive::Image)
                imagenes << p.images[prim.text];
    return imagenes;
}

// How a quantity and an amount of the company currency show in `moneda`, worked out apart from
// the report's formatter: amounts at the sales rate with that currency's decimals and symbol,
// quantities with the quantity decimals and nothing after.
struct FormatoEsperado
{
    int moneda = 0;
    double cambio = 1;
    int decimales = 2, decCantidad = 2;
    QString simbolo;

    explicit FormatoEsperado(int monedaDestino) : moneda(monedaDestino)
    {
        int decCambio = 0, decPorcentaje = 0, decPrecio = 0;
        ObtenerDatosMonedas(MonedaEmpresaSesion, moneda, cambio, decimales, decCambio, simbolo, decPorcentaje,
                            decCantidad, decPrecio, false);
    }
    static QString numero(double v, int dec)
    {
        const QString mascara = dec > 0 ? QStringLiteral("#,##0.") + QString(dec, u'0') : QStringLiteral("#,##0");
        return text::formatFloat(mascara, text::roundDecimal(v, dec));
    }
    QString importe(double v) const { return numero(v / (cambio == 0 ? 1.0 : cambio), decimales) + simbolo; }
    QString cantidad(double v) const { return numero(v, decCantidad); }
};
