/*
 * Converts one catalogue record between its fixed 468-byte image and a struct of decoded values.
 * Reading and writing use the same offsets from the header, and two file-local helpers handle the
 * length-prefixed texts. The length of the observations also decides whether a record carries the
 * selection flag.
 */
#include "core/upgrade/registrocatalogo.h"

#include "platform/text/cp1252.h"

#include <stdexcept>

namespace {

QString leerTexto(const QByteArray &bytes, int pos, int capacidad)
{
    // Through unsigned char, a length byte of 200 stays 200 and is cut to the capacity; as a
    // signed char it could turn negative.
    const int longitud = qMin(int(static_cast<unsigned char>(bytes.at(pos))), capacidad);
    return cp1252::decode(bytes.constData() + pos + 1, longitud);
}

void escribirTexto(QByteArray &bytes, int pos, int capacidad, const QString &texto)
{
    // Cut after encoding, so the length byte counts the bytes really written; no capacity exceeds
    // 104, so it fits in one byte.
    const QByteArray codificado = cp1252::encode(texto).left(capacidad);
    bytes[pos] = char(codificado.size());
    for (int i = 0; i < codificado.size(); ++i)
        bytes[pos + 1 + i] = codificado.at(i);
}

} // namespace

RegistroCatalogo RegistroCatalogo::leer(const QByteArray &bytes)
{
    // This check keeps every at() below within the array.
    if (bytes.size() != Tamano)
        throw std::invalid_argument("a catalogue record has 468 bytes");
    RegistroCatalogo r;
    r.nombreTipo = leerTexto(bytes, PosNombreTipo, CapNombreTipo);
    r.nombre = leerTexto(bytes, PosNombre, CapNombre);
    r.fichero = leerTexto(bytes, PosFichero, CapFichero);
    r.dataSetPrincipal = leerTexto(bytes, PosDataSet, CapDataSet);
    r.rutaMenu = leerTexto(bytes, PosMenu, CapMenu);
    r.observaciones = leerTexto(bytes, PosObservaciones, CapObservaciones);
    // Unsigned bytes avoid sign extension when combined: FF FF FF FF gives -1.
    const auto b = [&](int i) { return std::uint32_t(static_cast<unsigned char>(bytes.at(PosTipo + i))); };
    r.tipo = std::int32_t(b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24));
    r.privado = bytes.at(PosPrivado) != 0;
    // Observations start at byte 356, so the 101st character falls on byte 456. The stored length
    // is tested: above 100, that byte is text and the flag stays unset.
    if (static_cast<unsigned char>(bytes.at(PosObservaciones)) <= CapObservacionesExportadas)
        r.seleccion = bytes.at(PosSeleccion) != 0;
    return r;
}

QByteArray RegistroCatalogo::escribir() const
{
    QByteArray bytes(Tamano, '\0');
    escribirTexto(bytes, PosNombreTipo, CapNombreTipo, nombreTipo);
    escribirTexto(bytes, PosNombre, CapNombre, nombre);
    escribirTexto(bytes, PosFichero, CapFichero, fichero);
    escribirTexto(bytes, PosDataSet, CapDataSet, dataSetPrincipal);
    escribirTexto(bytes, PosMenu, CapMenu, rutaMenu);
    // With a flag to write, the text ends at byte 455 at the latest and leaves byte 456 free.
    escribirTexto(bytes, PosObservaciones, seleccion ? CapObservacionesExportadas : CapObservaciones, observaciones);
    if (seleccion)
        bytes[PosSeleccion] = *seleccion ? 1 : 0;
    const auto t = std::uint32_t(tipo);
    for (int i = 0; i < 4; ++i)
        bytes[PosTipo + i] = char((t >> (8 * i)) & 0xFF);
    bytes[PosPrivado] = privado ? 1 : 0;
    return bytes;
}
