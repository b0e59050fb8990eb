#pragma once

#include "controls/editing/tqndateedit.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>

// Small builders of the controls every report's selection and result pages repeat.
namespace controlesinforme {

//! The lookup statement of a range: code, name and id of the table.
inline QStringList sqlBuscador(const QString &tabla)
{
    return {QStringLiteral("SELECT CODIGO,"), QStringLiteral("NOMBRE,"), QStringLiteral("ID") + tabla,
            QStringLiteral("FROM ") + tabla};
}

//! The search columns of a lookup: code and name with their widths and titles.
inline QStringList formato(int anchoCodigo, const QString &tituloCodigo, int anchoNombre, const QString &tituloNombre)
{
    return {QStringLiteral("CODIGO@%1@%2").arg(anchoCodigo).arg(tituloCodigo),
            QStringLiteral("NOMBRE@%1@%2").arg(anchoNombre).arg(tituloNombre)};
}

inline QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto, const QString &ayuda = {})
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    if (!ayuda.isEmpty())
        b->setToolTip(ayuda);
    return b;
}

inline QCheckBox *casilla(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *c = new QCheckBox(texto, padre);
    c->setObjectName(QLatin1String(nombre));
    return c;
}

inline QRadioButton *radio(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *r = new QRadioButton(texto, padre);
    r->setObjectName(QLatin1String(nombre));
    return r;
}

//! A date picker with its calendar and the day/month/year format, typing as the program's
//! date edits do.
inline QDateEdit *SelectorFecha(QWidget *padre, const char *nombre)
{
    auto *d = new TqnDateEdit(padre);
    d->setObjectName(QLatin1String(nombre));
    return d;
}

//! The row "&Aceptar" / "&Cancelar" that closes a report's dialogs, at the right of `destino`, the
//! buttons named as given; the caller wires them.
inline void BotonesDialogo(QWidget *dialogo, QBoxLayout *destino, QPushButton *&aceptar, const char *nombreAceptar,
                           QPushButton *&cancelar, const char *nombreCancelar)
{
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    aceptar = boton(dialogo, nombreAceptar, QStringLiteral("&Aceptar"));
    cancelar = boton(dialogo, nombreCancelar, QStringLiteral("&Cancelar"));
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    destino->addLayout(botones);
}

//! The hint of the extended selection's button "Mas > >".
inline QString AyudaSeleccionAmpliada()
{
    return QStringLiteral("Permite seleccionar por: Gama, Marca, Fabricante y Proveedor.\n\n"
                          "Al seleccionar el Proveedor, \nmostrará las ventas de los artículos cuyo proveedor sea el "
                          "seleccionado.");
}

} // namespace controlesinforme
