#include "firebird/attachment.h"
#include "firebird/error.h"
#include "firebird/transaction.h"
#include "startup/parametroslinea.h"
#include "varios/varios.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirandel"));

    const QStringList args = QApplication::arguments().mid(1);
    const ResultadoParametros lectura = LeerParametrosLineaComandos(args, QApplication::applicationDirPath());
    if (lectura == ResultadoParametros::SinParametros) {
        // Only the suite's main program starts us, always with its fourteen parameters.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("\r\nNo se puede ejecutar"),
                        QStringLiteral("\r\nEsta aplicación sólo puede ejecutarse desde Tessara SQL."),
                        QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
        box.exec();
        return 0;
    }

    if (lectura == ResultadoParametros::ErrorConversion)
        QMessageBox::warning(nullptr, QStringLiteral("Aviso"), QStringLiteral("Error Al Cargar los Parámetros"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Listados Tessara SQL"));
    window.setMinimumSize(150, 29);
    auto *status = new QLabel;
    window.statusBar()->addWidget(status);

    fb::Attachment attachment;
    try {
        fb::ConnectionSettings settings;
        settings.database = RutaBaseDatos;
        settings.user = UsuarioSesion;
        settings.password = PasswordSesion;
        attachment.open(settings);
        status->setText(QStringLiteral("Conectado a %1").arg(settings.database));
    } catch (const fb::Error &e) {
        QMessageBox::warning(nullptr, QStringLiteral("Aviso"), e.message());
    }

    window.showMaximized();
    return QApplication::exec();
}
