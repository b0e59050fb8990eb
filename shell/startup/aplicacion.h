#pragma once

#include <QApplication>

//! The application object: an error that escapes an event handler is shown as the program's
//! messages show errors, and the silent abort that follows a shown error ends only the
//! operation that met it.
class TAplicacion : public QApplication
{
    Q_OBJECT
public:
    TAplicacion(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
