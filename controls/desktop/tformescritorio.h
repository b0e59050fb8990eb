#pragma once

#include "controls/desktop/escritorioacciones.h"
#include "controls/desktop/escritoriofile.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

//! The per-user desktop of favourites: up to seven groups of options, each option the
//! caption of one of the main window's actions, run by clicking it.
class TFormEscritorio : public QWidget
{
    Q_OBJECT

public:
    TFormEscritorio(QString carpetaTrabajo, QString usuario, EscritorioAcciones acciones,
                    QWidget *parent = nullptr);

    //! Rebuilds the groups from the user's file, creating the file when it does not exist.
    void CargarOpciones(int Opc = 0);
    //! Shows the configuration dialog, then reloads.
    void Configurar_Escritorio();
    void Repintar_Componente();

    QString fileName() const;
    //! The groups on show and their option buttons, in order.
    const QList<GrupoEscritorio> &grupos() const { return m_grupos; }
    QList<QToolButton *> opciones() const { return m_opciones; }

    //! The ten group icons.
    static QIcon iconoGrupo(int index);

    QPushButton *fcShapeBtn1 = nullptr;

private:
    void EasyListviewOpcionesItemClick(const QString &caption);

    QString m_carpeta;
    QString m_usuario;
    EscritorioAcciones m_acciones;
    QList<GrupoEscritorio> m_grupos;
    QList<QToolButton *> m_opciones;
    QScrollArea *m_area = nullptr;
    QWidget *m_lista = nullptr;
    QVBoxLayout *m_listaLayout = nullptr;
};
