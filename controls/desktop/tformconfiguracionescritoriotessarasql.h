#pragma once

#include "controls/desktop/escritorioacciones.h"
#include "controls/desktop/escritoriofile.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

//! Edits the desktop's groups: names, icons, visibility and the options of each.
class TFormConfiguracionEscritorioTessaraSQL : public QDialog
{
    Q_OBJECT

public:
    TFormConfiguracionEscritorioTessaraSQL(QString fileName, EscritorioAcciones acciones,
                                            QWidget *parent = nullptr);

    QList<QToolButton *> ListaPanelesIzquierda;     //!< the seven group panels
    QList<QToolButton *> ListaBotonesQuitarPaneles; //!< remove buttons of groups 2 … 7 (index 0 unused)
    QList<QStringList> ListaOpcionesGrupo;
    QList<int> ListaNumeroIcono;
    int GrupoSeleccionado = 1;

    QLineEdit *EditNombreGrupo = nullptr;
    QComboBox *ComboBoxExIconos = nullptr;
    QListWidget *ListBoxOpciones = nullptr;
    QPushButton *SBNuevoGrupo = nullptr;
    QPushButton *BotonAnadirOpcion = nullptr;
    QPushButton *BotonQuitarOpcion = nullptr;
    QPushButton *BotonGuardar = nullptr;
    QPushButton *BotonCancelar = nullptr;

    //! Selects a group (clicking its panel).
    void seleccionarGrupo(int n);
    //! "Añadir Grupo": shows the first hidden group among 2 … 7.
    void SBNuevoGrupoClick();
    //! A remove button: hides its group, which keeps its name and options.
    void quitarGrupo(int n);
    //! Appends captions chosen in the picker to the selected group.
    void anadirOpciones(const QStringList &captions);
    //! "Quitar Opción".
    void quitarOpcion();
    //! "Guardar Cambios": writes every group and closes; false (dialog stays) when the file
    //! could not be written.
    bool guardar();
    //! The groups as the dialog holds them now.
    QList<GrupoEscritorio> grupos() const;

private:
    void reconstruirLista();
    void actualizarCabecera();
    void abrirSelector();

    QString m_fileName;
    EscritorioAcciones m_acciones;
    QLabel *m_cabeceraIcono = nullptr;
    QLabel *m_cabeceraNombre = nullptr;
};
