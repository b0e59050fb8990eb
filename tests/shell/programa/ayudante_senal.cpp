// The program itself, with one more step once it runs: an update in the session's transaction
// that nothing commits, so that ending the program is what commits it. Prints "pendiente" when
// the update is in. Before it, prints how the program speaks once started: the text of a
// message box's "Yes" button and an amount as the reports format it ("regional: &Sí|7.268,57").

#include "core/session/tdatossesion.h"
#include "platform/firebird/statement.h"
#include "platform/text/numberformat.h"
#include "shell/programa.h"

#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

int main(int argc, char *argv[])
{
    return EjecutarPrograma(argc, argv, [] {
        {
            QMessageBox caja(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
            const QString regional = caja.button(QMessageBox::Yes)->text() + u'|'
                                     + text::formatFloat(u"#,##0.00", 7268.57);
            std::printf("regional: %s\n", regional.toUtf8().constData());
        }
        fb::Statement st(DatosSesion->BaseDatosTessara->attachment());
        fb::Transaction &tr = DatosSesion->IBTransaccion->transaction();
        st.prepare(tr, QStringLiteral("update EMPRESAS set NOMBRE = 'Pendiente al cerrar' where IDEMPRESAS = 1"));
        st.execute(tr);
        std::puts("pendiente");
        std::fflush(stdout);
    });
}
