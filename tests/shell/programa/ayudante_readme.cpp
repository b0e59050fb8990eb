// The program itself, with every message recorded instead of shown: once it runs it prints the
// form its window holds ("formulario: <class>") and each message start-up gave
// ("mensaje: <title> | <text>"), then ends.

#include "shell/principal/tqnformcontainer.h"
#include "shell/programa.h"
#include "tests/support/presentadorgrabador.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    PresentadorGrabador grabador;
    return EjecutarPrograma(argc, argv, [&grabador] {
        QString forma;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = w->findChild<TqnFormContainer *>(); c && c->CurrentForm())
                forma = QString::fromLatin1(c->CurrentForm()->metaObject()->className());
        std::printf("formulario: %s\n", forma.toUtf8().constData());
        for (const auto &m : grabador.mensajes)
            std::printf("mensaje: %s | %s\n", m.titulo.simplified().toUtf8().constData(),
                        m.texto.simplified().toUtf8().constData());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}
