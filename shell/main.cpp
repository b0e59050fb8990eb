#include "firebird/attachment.h"
#include "firebird/error.h"
#include "firebird/transaction.h"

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
    if (args.isEmpty()) {
        // Only the suite's main program starts us, always with its fourteen parameters.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("\r\nNo se puede ejecutar"),
                        QStringLiteral("\r\nEsta aplicación sólo puede ejecutarse desde Tessara SQL."),
                        QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
        box.exec();
        return 0;
    }

    auto param = [&](int number) { return number <= args.size() ? args.at(number - 1) : QString(); };

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Listados Tessara SQL"));
    window.setMinimumSize(150, 29);
    auto *status = new QLabel;
    window.statusBar()->addWidget(status);

    fb::Attachment attachment;
    try {
        fb::ConnectionSettings settings;
        settings.database = param(3);
        settings.user = param(5);
        settings.password = param(6);
        attachment.open(settings);
        status->setText(QStringLiteral("Conectado a %1").arg(settings.database));
    } catch (const fb::Error &e) {
        QMessageBox::warning(nullptr, QStringLiteral("Aviso"), e.message());
    }

    window.showMaximized();
    return QApplication::exec();
}
