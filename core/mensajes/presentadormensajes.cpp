/*
 * Decides who shows the program's messages and over which window. PresentadorMensajes() hands out
 * the installed presenter or, when none is set, a single Qt presenter that runs each dialog
 * modally and turns its result into a bool or an optional. The Qt presenter asks PadreMensajes()
 * for a parent at each dialog; that looks first in a stack of windows which VentanaMensajes
 * objects push when built and pop when destroyed. The stack and the installed pointer are shared
 * by the whole process.
 */
#include "core/mensajes/presentadormensajes.h"

#include "core/mensajes/dialogos.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace {

// Being a local static, the list is built on first use. A QPointer turns null when its widget is
// deleted, so an entry can outlive its window.
QList<QPointer<QWidget>> &ventanasMensajes()
{
    static QList<QPointer<QWidget>> pila;
    return pila;
}

QWidget *padre() { return PadreMensajes(); }

// The proposed name is a pattern ("*.PDF"): taken as it stands it would save a file called
// "*.PDF". A name with a wildcard shows the files it matches and leaves the dialog open.
class DialogoFicheroQt : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        // Looks for the name box inside Qt's own dialog by object name; when it is not found the
        // text stays empty and the normal accept runs.
        const auto *nombre = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString texto = nombre ? nombre->text() : QString();
        if (texto.contains(QLatin1Char('*')) || texto.contains(QLatin1Char('?'))) {
            const QString patron = QFileInfo(texto).fileName();
            // A pattern already listed is selected but not added again.
            if (!nameFilters().contains(patron)) {
                QStringList filtros = nameFilters();
                filtros.prepend(patron);
                setNameFilters(filtros);
            }
            selectNameFilter(patron);
            return;
        }
        QFileDialog::accept();
    }
};

// A title bar shows one line: the line breaks some captions carry ("\r\nNo se puede ejecutar")
// would draw as boxes.
QString tituloVentana(const QString &titulo)
{
    // A run of breaks counts as one separator and empty parts are dropped: "\r\nA\r\nB" becomes "A
    // B".
    static const QRegularExpression saltos(QStringLiteral("[\r\n]+"));
    return titulo.split(saltos, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

// Each routine creates its dialog, shows it modally and frees it at once.
class PresentadorDialogos : public TPresentadorMensajes
{
public:
    bool aviso(const QString &titulo, const QString &texto, IconoAviso icono) override
    {
        TFormDialogoAviso dialogo(padre());
        dialogo.setWindowTitle(tituloVentana(titulo));
        dialogo.setIcono(icono);
        dialogo.setMensaje(texto);
        return dialogo.exec() == QDialog::Accepted;
    }

    bool error(const QString &titulo, const QString &corto, const QString &largo) override
    {
        TFormDialogoAvisoError dialogo(padre());
        dialogo.setWindowTitle(tituloVentana(titulo));
        dialogo.setMensajes(corto, largo);
        return dialogo.exec() == QDialog::Accepted;
    }

    std::optional<bool> confirmacion(const QString &titulo, const QString &mensaje) override
    {
        // A widget cannot be built without a QApplication; the missing value makes
        // ConfirmarProceso answer no.
        if (!qApp)
            return std::nullopt;
        TFormConfirmarProceso dialogo(padre());
        dialogo.setWindowTitle(tituloVentana(titulo));
        dialogo.LabelMensaje->setText(mensaje);
        return dialogo.exec() == QDialog::Accepted;
    }

    std::optional<QString> peticion(const QString &titulo, const QString &mensaje) override
    {
        TFormDialogoPeticionDatos dialogo(padre());
        dialogo.setWindowTitle(tituloVentana(titulo));
        dialogo.lblMensaje->setText(mensaje);
        if (dialogo.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialogo.edtPeticionDatos->text();
    }

    std::optional<QString> fichero(const DialogoFichero &d) override
    {
        const bool guardar = d.modo == DialogoFichero::Modo::Guardar;
        DialogoFicheroQt dialogo(padre(), d.titulo, d.carpeta, d.filtro);
        dialogo.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialogo.setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The Qt option is a negative one, hence the inversion.
        dialogo.setOption(QFileDialog::DontConfirmOverwrite, !d.confirmarSobreescribir);
        dialogo.setDefaultSuffix(d.extension);
        if (!d.filtroInicial.isEmpty()) {
            dialogo.selectNameFilter(d.filtroInicial);
            // The initial filter overrides d.extension only when it names an extension: "*.PDF"
            // gives "PDF", while "*.*" leaves d.extension in force.
            if (const QString e = ExtensionFiltro(d.filtroInicial); !e.isEmpty())
                dialogo.setDefaultSuffix(e);
        }
        // a name typed without extension takes the one of the filter the user picked
        QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&dialogo, &d](const QString &filtro) {
            // The references stay valid because the connection ends with the dialog, inside this
            // call.
            const QString e = ExtensionFiltro(filtro);
            dialogo.setDefaultSuffix(e.isEmpty() ? d.extension : e);
        });
        if (!d.nombre.isEmpty())
            dialogo.selectFile(d.nombre);
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return std::nullopt;
        // Written only on acceptance; after a cancel the caller's string keeps its old content.
        if (d.filtroElegido)
            *d.filtroElegido = dialogo.selectedNameFilter();
        return dialogo.selectedFiles().first();
    }

    void pitido() override { QApplication::beep(); }
};

PresentadorDialogos &presentadorDialogos()
{
    static PresentadorDialogos presentador;
    return presentador;
}

TPresentadorMensajes *g_instalado = nullptr;

} // namespace

VentanaMensajes::VentanaMensajes(QWidget *ventana) { ventanasMensajes().append(ventana); }

// Removes the last entry without checking whose it is, so these objects must be destroyed in the
// reverse order of their creation, as local variables are.
VentanaMensajes::~VentanaMensajes() { ventanasMensajes().removeLast(); }

QWidget *PadreMensajes()
{
    const QList<QPointer<QWidget>> &pila = ventanasMensajes();
    for (auto i = pila.crbegin(); i != pila.crend(); ++i) {
        if (*i && (*i)->isVisible())
            return *i;
    }
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QString ExtensionFiltro(const QString &filtro)
{
    // Takes the first extension only: "Imagen (*.png *.jpg)" gives "png".
    static const QRegularExpression patron(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch m = patron.match(filtro);
    return m.hasMatch() ? m.captured(1) : QString();
}

TPresentadorMensajes &PresentadorMensajes()
{
    return g_instalado ? *g_instalado : presentadorDialogos();
}

void InstalarPresentadorMensajes(TPresentadorMensajes *presentador)
{
    // Only the pointer is kept, so a presenter must be uninstalled before it is destroyed.
    g_instalado = presentador;
}
