#include "controls/folders/tformseleccionardirectorio.h"

#include "controls/common/wincolor.h"
#include "controls/folders/tshelltree.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormSeleccionarDirectorio::TFormSeleccionarDirectorio(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("  Ventana Selección de Directorio"));
    setFixedSize(431, 497);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, wincolor::toQColor(14609391));
    setPalette(background);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(12);
    setFont(tahoma);

    PanelTitulo = new QLabel(QStringLiteral("Seleccionar Directorio"), this);
    PanelTitulo->setObjectName(QStringLiteral("PanelTitulo"));
    PanelTitulo->setAutoFillBackground(true);
    QPalette title = PanelTitulo->palette();
    title.setColor(QPalette::Window, wincolor::toQColor(wincolor::clGray));
    title.setColor(QPalette::WindowText, Qt::white);
    PanelTitulo->setPalette(title);
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPixelSize(19);
    PanelTitulo->setFont(titleFont);
    PanelTitulo->setContentsMargins(8, 4, 8, 4);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setPlainText(QStringLiteral("\n   Seleccionar la carpeta donde se desean guardar los Listados \n   a Exportar"));
    QFont bold = tahoma;
    bold.setBold(true);
    Memo1->setFont(bold);
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Base, wincolor::toQColor(14609391));
    memo.setColor(QPalette::Text, wincolor::toQColor(4473924));
    Memo1->setPalette(memo);
    Memo1->setFixedHeight(60);

    Direccion = new TShellTree(this);
    Direccion->setObjectName(QStringLiteral("Direccion"));
    Direccion->setFixedSize(388, 257);

    LabelDirectorio = new QLabel(QStringLiteral("Directorio Seleccionado"), this);
    Listados = new QLineEdit(this);
    Listados->setObjectName(QStringLiteral("Listados"));
    Listados->setReadOnly(true);

    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Cancelar = new QPushButton(QStringLiteral("&Salir"), this);
    connect(Aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Direccion, &TShellTree::clicked, this, &TFormSeleccionarDirectorio::DireccionClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Aceptar);
    buttons->addWidget(Cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(PanelTitulo);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 6, 20, 0);
    body->addWidget(Memo1);
    body->addWidget(Direccion, 0, Qt::AlignHCenter);
    body->addWidget(LabelDirectorio);
    body->addWidget(Listados);
    body->addLayout(buttons);
    layout->addLayout(body);

    // The root alone, expanded one level and selected; the edit box waits for a folder to be
    // chosen, and so does "Aceptar": the root is a real folder here, not a place to write into
    // by default.
    const QModelIndex root = Direccion->rootNode();
    Direccion->expand(root);
    Direccion->setCurrentIndex(root);
    Aceptar->setEnabled(false);
    // Whatever moves the selection (a click, the keyboard) chooses the folder the edit box shows.
    connect(Direccion->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFormSeleccionarDirectorio::DireccionClick);
}

void TFormSeleccionarDirectorio::DireccionClick()
{
    m_elegido = true;
    Listados->setText(Direccion->path());
    Aceptar->setEnabled(!Listados->text().isEmpty());
}

void TFormSeleccionarDirectorio::accept()
{
    if (!m_elegido || Direccion->path().isEmpty())
        return;
    QDialog::accept();
}

QString TFormSeleccionarDirectorio::chosenFolder() const
{
    return result() == QDialog::Accepted && m_elegido ? Direccion->path() : QString();
}

QString TFormSeleccionarDirectorio::choose(QWidget *parent)
{
    TFormSeleccionarDirectorio dialog(parent);
    dialog.exec();
    return dialog.chosenFolder();
}
