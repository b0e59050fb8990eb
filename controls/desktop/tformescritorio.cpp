/*
 * Draws a user's groups of options as a scrolling list of headers and button grids, read from an
 * ini file whose name depends on the work folder and the user. The constructor only builds the
 * frame, so CargarOpciones must be called before any group appears. Each call throws the old
 * widgets away and builds new ones from the file. What an option does is left to the callbacks in
 * m_acciones, which are asked by caption whether it is enabled and told to run it when clicked.
 */
#include "controls/desktop/tformescritorio.h"

#include "controls/common/wincolor.h"
#include "controls/desktop/tformconfiguracionescritoriotessarasql.h"
#include "platform/ini/inifile.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TFormEscritorio::TFormEscritorio(QString carpetaTrabajo, QString usuario, EscritorioAcciones acciones,
                                 QWidget *parent)
    : QWidget(parent)
    , m_carpeta(std::move(carpetaTrabajo))
    , m_usuario(std::move(usuario))
    , m_acciones(std::move(acciones))
{
    setObjectName(QStringLiteral("FormEscritorio"));
    setWindowTitle(QStringLiteral("Escritorio"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, wincolor::toQColor(15843471));
    setPalette(background);

    fcShapeBtn1 = new QPushButton(QStringLiteral("Configurar\r\nEscritorio"), this);
    fcShapeBtn1->setObjectName(QStringLiteral("fcShapeBtn1"));
    connect(fcShapeBtn1, &QPushButton::clicked, this, [this] {
        Configurar_Escritorio();
        CargarOpciones(0);
    });

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("EasyListviewOpciones"));
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    // The viewport and the list widget inside it must not paint a background, or they would cover
    // the window colour set above.
    m_area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_lista = new QWidget;
    m_listaLayout = new QVBoxLayout(m_lista);
    m_area->setWidget(m_lista);

    auto *titulo = new QLabel(QStringLiteral("Mirandel"), this);
    QFont tituloFont = titulo->font();
    tituloFont.setPixelSize(28);
    tituloFont.setBold(true);
    titulo->setFont(tituloFont);

    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(fcShapeBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_area, 1);
    layout->addWidget(titulo);
}

QString TFormEscritorio::fileName() const
{
    return EscritorioFile::fileName(m_carpeta, m_usuario);
}

QIcon TFormEscritorio::iconoGrupo(int index)
{
    static const QStyle::StandardPixmap icons[] = {
        QStyle::SP_DialogYesButton, QStyle::SP_FileDialogDetailedView, QStyle::SP_DirIcon,
        QStyle::SP_FileIcon, QStyle::SP_ComputerIcon, QStyle::SP_DriveHDIcon, QStyle::SP_DesktopIcon,
        QStyle::SP_DialogSaveButton, QStyle::SP_MessageBoxInformation, QStyle::SP_DriveNetIcon};
    // The table has ten entries, 0 to 9. An index outside it, such as 12 or -1, falls back to the
    // first icon instead of reading past the array.
    if (index < 0 || index > 9)
        index = 0;
    return QApplication::style()->standardIcon(icons[index]);
}

// Rebuilds everything from the file; the argument is not used. Pointers obtained earlier from
// opciones() are dangling after this call, because the buttons are deleted.
void TFormEscritorio::CargarOpciones(int)
{
    // Clear the groups on show.
    m_opciones.clear();
    m_grupos.clear();
    // takeAt hands over the layout item but not its widget, so both are deleted. Deleting a header
    // or a grid takes its labels or buttons with it. The final stretch has no widget, and deleting
    // null does nothing.
    while (QLayoutItem *item = m_listaLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }

    IniFile ini(fileName());
    // A missing file is created and the method ends with nothing on show; a later call reads it.
    if (!QFileInfo::exists(fileName())) {
        EscritorioFile::writeNewFile(ini);
        ini.save();
        return;
    }
    ini.load();
    m_grupos = EscritorioFile::visibleGroups(ini);

    QFont cabeceraFont = font();
    cabeceraFont.setPixelSize(21);
    QFont opcionFont = font();
    opcionFont.setBold(true);
    for (const GrupoEscritorio &grupo : std::as_const(m_grupos)) {
        auto *cabecera = new QWidget(m_lista);
        auto *cabeceraLayout = new QHBoxLayout(cabecera);
        auto *icono = new QLabel(cabecera);
        icono->setPixmap(iconoGrupo(grupo.icono).pixmap(48, 48));
        auto *nombre = new QLabel(grupo.nombre, cabecera);
        nombre->setFont(cabeceraFont);
        cabeceraLayout->addWidget(icono);
        cabeceraLayout->addWidget(nombre, 1);
        m_listaLayout->addWidget(cabecera);
        auto *banda = new QFrame(m_lista);
        banda->setFrameShape(QFrame::HLine);
        m_listaLayout->addWidget(banda);

        auto *mosaico = new QWidget(m_lista);
        auto *grid = new QGridLayout(mosaico);
        int k = 0;
        for (const QString &caption : grupo.opciones) {
            auto *opcion = new QToolButton(mosaico);
            opcion->setText(caption);
            opcion->setFixedSize(350, 30);
            opcion->setAutoRaise(true);
            opcion->setFont(opcionFont);
            opcion->setStyleSheet(QStringLiteral("QToolButton { color: white; text-align: left; }"
                                                 "QToolButton:disabled { color: #9cb6d0; font-weight: normal; }"));
            // A caption no enabled action carries is shown ghosted and does nothing.
            const bool habilitada = m_acciones.opcionHabilitada && m_acciones.opcionHabilitada(caption);
            // Without an opcionHabilitada callback every option is disabled.
            opcion->setEnabled(habilitada);
            // The caption is captured by value, so the button does not depend on m_grupos, which
            // the next reload clears.
            connect(opcion, &QToolButton::clicked, this, [this, caption] { EasyListviewOpcionesItemClick(caption); });
            // Fills two columns row by row: the fifth caption has k = 4 and lands in row 2, column
            // 0.
            grid->addWidget(opcion, k / 2, k % 2, Qt::AlignLeft);
            m_opciones << opcion;
            ++k;
        }
        m_listaLayout->addWidget(mosaico);
    }
    // Takes up the spare height, so that few groups stay at the top instead of spreading out.
    m_listaLayout->addStretch();
}

void TFormEscritorio::EasyListviewOpcionesItemClick(const QString &caption)
{
    if (m_acciones.ejecutarOpcion)
        m_acciones.ejecutarOpcion(caption);
}

// The dialog works on the file and not on this widget, so the file is read again whatever exec()
// returned. The inner block destroys the dialog before the reload.
void TFormEscritorio::Configurar_Escritorio()
{
    {
        TFormConfiguracionEscritorioTessaraSQL dialog(fileName(), m_acciones);
        dialog.exec();
    }
    CargarOpciones(0);
}

void TFormEscritorio::Repintar_Componente()
{
    // Only schedules a repaint; the groups are neither read nor rebuilt.
    m_area->viewport()->update();
}
