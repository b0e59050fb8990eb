// The program itself, with one more step once it runs: an update in the session's transaction
// that nothing commits, so that ending the program is what commits it. Prints "pendiente" when
// the update is in.

#include "core/session/tdatossesion.h"
#include "platform/firebird/statement.h"
#include "shell/programa.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    return EjecutarPrograma(argc, argv, [] {
        fb::Statement st(DatosSesion->BaseDatosTessara->attachment());
        fb::Transaction &tr = DatosSesion->IBTransaccion->transaction();
        st.prepare(tr, QStringLiteral("update EMPRESAS set NOMBRE = 'Pendiente al cerrar' where IDEMPRESAS = 1"));
        st.execute(tr);
        std::puts("pendiente");
        std::fflush(stdout);
    });
}
