#include "core/mensajes/presentadormensajes.h"

#include "core/mensajes/dialogos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// A title bar shows one line: the line breaks some captions carry ("\r\nNo se puede ejecutar")
// would draw as boxes.
QString tituloVentana(const QString &titulo)
{
    static const QRegularExpression saltos(QStringLiteral("[\r\n]+"));
    return titulo.split(saltos, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

// Each routine creates its dialog, shows it modally and frees it at once.
class PresentadorDialogos : public TPresentadorMensajes
{
public:
    bool aviso(const QString &titulo, const QString &texto, IconoAviso icono) override
    {
        TFormDialogoAviso dialogo(QApplication::activeWindow());
        dialogo.setWindowTitle(tituloVentana(titulo));
        dialogo.setIcono(icono);
        dialogo.setMensaje(texto);
        return dialogo.exec() == QDialog::Accepted;
    }

    bool error(const QString &titulo, const QString &corto, const QString &largo) override
    {
        TFormDialogoAvisoError dialogo(QApplication::activeWindow());
        dialogo.setWindowTitle(tituloVentana(titulo));
        dialogo.setMensajes(corto, largo);
        return dialogo.exec() == QDialog::Accepted;
    }

    std::optional<bool> confirmacion(const QString &titulo, const QString &mensaje) override
    {
        if (!qApp)
            return std::nullopt;
        TFormConfirmarProceso dialogo(QApplication::activeWindow());
        dialogo.setWindowTitle(tituloVentana(titulo));
        dialogo.LabelMensaje->setText(mensaje);
        return dialogo.exec() == QDialog::Accepted;
    }

    std::optional<QString> peticion(const QString &titulo, const QString &mensaje) override
    {
        TFormDialogoPeticionDatos dialogo(QApplication::activeWindow());
        dialogo.setWindowTitle(tituloVentana(titulo));
        dialogo.lblMensaje->setText(mensaje);
        if (dialogo.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialogo.edtPeticionDatos->text();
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

TPresentadorMensajes &PresentadorMensajes()
{
    return g_instalado ? *g_instalado : presentadorDialogos();
}

void InstalarPresentadorMensajes(TPresentadorMensajes *presentador)
{
    g_instalado = presentador;
}
