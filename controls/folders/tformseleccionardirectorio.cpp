#include "controls/folders/tformseleccionardirectorio.h"

#include "controls/common/wincolor.h"
#include "controls/folders/tshelltree.h"

#include <QDir>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

TFormSeleccionarDirectorio::TFormSeleccionarDirectorio(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("  Ventana Selección de Directorio"));
    setFixedSize(431, 497);  // wider below when the prompt needs it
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
    // The prompt shows its three lines whole: no wrapping, no scroll bars, and the dialog as wide
    // as its longest line needs.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->document()->setDocumentMargin(2);
    const QFontMetrics medidas(bold);
    int ancho = 0;
    for (const QString &linea : Memo1->toPlainText().split(QLatin1Char('\n')))
        ancho = qMax(ancho, medidas.horizontalAdvance(linea));
    ancho += 2 * 2 + 8;
    Memo1->setFixedHeight(3 * medidas.lineSpacing() + 2 * 2 + 6);
    Memo1->setMinimumWidth(ancho);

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
    setFixedSize(qMax(431, Memo1->minimumWidth() + 40), 497 + qMax(0, Memo1->maximumHeight() - 60));

    // The tree opens on the user's home folder, expanded one level and selected; the edit box
    // waits for a folder to be chosen, and so does "Aceptar": nothing is written into a folder
    // the user did not pick.
    Direccion->expand(Direccion->rootNode());
    Direccion->setPath(QDir::homePath());
    Aceptar->setEnabled(false);
    // A renamed folder that was chosen is shown (and used) under its new name.
    connect(Direccion, &TShellTree::folderRenamed, this, [this] {
        if (m_elegido)
            DireccionClick();
    });
    // Whatever moves the selection (a click, the keyboard) chooses the folder the edit box shows;
    // a chosen folder gone from the file system leaves nothing chosen (the tree selects none).
    connect(Direccion, &TShellTree::selectedFolderChanged, this, &TFormSeleccionarDirectorio::DireccionClick);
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
