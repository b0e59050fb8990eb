/*
 * Builds a small dialog with a title strip over a read-only text browser, which callers fill line
 * by line through AgregarLinea. Each line is turned into escaped HTML with web addresses wrapped
 * as links, and a click on a link comes back through TextoAyudaURLClick to the desktop opener. One
 * event filter is installed on the title, the browser and its viewport so that Escape is caught
 * wherever the focus is.
 */
#include "shell/principal/tformayudarapida.h"

#include "shell/host/ayuda.h"

#include "controls/common/wincolor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

TFormAyudaRapida::TFormAyudaRapida(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAyudaRapida"));
    setWindowTitle(QStringLiteral("Pantalla de Ayuda"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(512, 531);
    QFont fuente(QStringLiteral("Tahoma"));
    fuente.setPixelSize(12);
    setFont(fuente);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);

    PanelTitulo = new QLabel(QStringLiteral("Consulta Avanzada de Artículos"), this);
    PanelTitulo->setObjectName(QStringLiteral("PanelTitulo"));
    PanelTitulo->setFixedHeight(33);
    PanelTitulo->setAlignment(Qt::AlignCenter);
    PanelTitulo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A label does not paint its Window colour by itself; without this the grey set below would
    // not show.
    PanelTitulo->setAutoFillBackground(true);
    QPalette paletaTitulo = PanelTitulo->palette();
    paletaTitulo.setColor(QPalette::Window, wincolor::toQColor(wincolor::clGray));
    paletaTitulo.setColor(QPalette::WindowText, Qt::white);
    PanelTitulo->setPalette(paletaTitulo);
    QFont fuenteTitulo(QStringLiteral("Tahoma"));
    fuenteTitulo.setPixelSize(19);
    PanelTitulo->setFont(fuenteTitulo);
    PanelTitulo->setFocusPolicy(Qt::StrongFocus);
    capa->addWidget(PanelTitulo);

    TextoAyuda = new QTextBrowser(this);
    TextoAyuda->setObjectName(QStringLiteral("TextoAyuda"));
    TextoAyuda->setReadOnly(true);
    // With its own navigation off, the browser still emits anchorClicked but keeps the help text
    // in place instead of loading the target over it.
    TextoAyuda->setOpenLinks(false);
    TextoAyuda->setOpenExternalLinks(false);
    QFont fuenteTexto(QStringLiteral("Verdana"));
    fuenteTexto.setPixelSize(11);
    TextoAyuda->setFont(fuenteTexto);
    QPalette paletaTexto = TextoAyuda->palette();
    paletaTexto.setColor(QPalette::Base, wincolor::toQColor(wincolor::clInfoBk));
    TextoAyuda->setPalette(paletaTexto);
    connect(TextoAyuda, &QTextBrowser::anchorClicked, this, &TFormAyudaRapida::TextoAyudaURLClick);
    capa->addWidget(TextoAyuda);

    // Escape closes the window from any of its controls.
    TextoAyuda->installEventFilter(this);
    // The browser's viewport is a separate widget, so it needs the filter as well.
    TextoAyuda->viewport()->installEventFilter(this);
    PanelTitulo->installEventFilter(this);
    PanelTitulo->setFocus();
}

void TFormAyudaRapida::AgregarLinea(const QString &texto, const QColor &color, bool negrita, bool subrayado)
{
    static const QRegularExpression direccion(QStringLiteral(R"((https?://|file://|www\.)[^\s<>"]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString html;
    // End of the part of texto already copied. For an address at positions 4 to 14, characters 0
    // to 3 are escaped, the link follows and desde becomes 14.
    qsizetype desde = 0;
    for (auto it = direccion.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        html += texto.mid(desde, m.capturedStart() - desde).toHtmlEscaped();
        QString destino = m.captured();
        // An href without a scheme would be read as a relative path; the visible text keeps the
        // address as typed.
        if (destino.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            destino.prepend(QStringLiteral("http://"));
        // Both values go in through one arg call, so a %1 inside an address is not taken for a
        // marker.
        html += QStringLiteral("<a href=\"%1\">%2</a>").arg(destino.toHtmlEscaped(), m.captured().toHtmlEscaped());
        desde = m.capturedEnd();
    }
    // The tail after the last address, or the whole text when there is none.
    html += texto.mid(desde).toHtmlEscaped();
    // Bold and underlined red gives "color:#ff0000;font-weight:bold;text-decoration:underline;".
    QString estilo = QStringLiteral("color:%1;").arg(color.name());
    if (negrita)
        estilo += QStringLiteral("font-weight:bold;");
    if (subrayado)
        estilo += QStringLiteral("text-decoration:underline;");
    TextoAyuda->append(QStringLiteral("<span style=\"%1\">%2</span>").arg(estilo, html));
}

bool TFormAyudaRapida::eventFilter(QObject *watched, QEvent *event)
{
    // The cast holds because the type is tested first.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAyudaRapida::TextoAyudaURLClick(const QUrl &url)
{
    AbrirEnEscritorio(url);
}
