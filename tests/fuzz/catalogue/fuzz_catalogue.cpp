// A listing catalogue ("Listados.QRX") of fixed 468-byte records: every record reads, writes back to
// 468 bytes and reads again to the same values; a short last record is refused, not read past.

#include "core/upgrade/registrocatalogo.h"
#include "tests/fuzz/fuzztarget.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

bool same(const RegistroCatalogo &a, const RegistroCatalogo &b)
{
    return a.nombreTipo == b.nombreTipo && a.nombre == b.nombre && a.fichero == b.fichero
           && a.dataSetPrincipal == b.dataSetPrincipal && a.rutaMenu == b.rutaMenu
           && a.observaciones == b.observaciones && a.tipo == b.tipo && a.privado == b.privado;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (qsizetype pos = 0; pos < bytes.size(); pos += RegistroCatalogo::Tamano) {
        const QByteArray record = bytes.mid(pos, RegistroCatalogo::Tamano);
        try {
            const RegistroCatalogo r = RegistroCatalogo::leer(record);
            const QByteArray written = r.escribir();
            if (written.size() != RegistroCatalogo::Tamano || !same(RegistroCatalogo::leer(written), r)) {
                std::fprintf(stderr, "a record does not write back\n");
                std::abort();
            }
        } catch (const std::invalid_argument &) {
            if (record.size() == RegistroCatalogo::Tamano) {
                std::fprintf(stderr, "a whole record was refused\n");
                std::abort();
            }
        }
    }
    return 0;
}
