/*
 * Implements a line edit that turns a typed or picked code into a database row. AbrirScan gets the
 * row from the search dialog, and CargarDataSetResultadoSinVentana gets it by running the field's
 * own statement without a window. Both hand it to tomarFila, which copies it into the memory
 * dataset FDataSetResultado and puts the code in the edit. FDataSetCargado marks a taken row, and
 * ConfirmarCambios checks it to avoid a second lookup before writing the bound field and raising
 * OnConfirmarCambios. FConsulta holds both the stored statement and the running one, so a lookup
 * puts the stored text back.
 */
#include "controls/lookup/tqndbeditlookup.h"

#include "controls/editing/controlesdatos.h"
#include "controls/lookup/tqnscan.h"
#include "core/components/tqnibquery.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "platform/dataset/dataerror.h"
#include "platform/dataset/datasource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

// AbrirScan compares the result with QDialog::Accepted, so a replacement must return that code for
// the row to be taken.
std::function<int(TqnScan &)> TCustomQnDBEditLookup::EjecutarScan = [](TqnScan &d) { return d.exec(); };

namespace {

//! Longest text a result field keeps.
constexpr int kLargoMaximo = 8190;

//! The button's glyph: three 2-by-2 dots on white, blue while enabled, black while not.
QPixmap icono(bool activo)
{
    // The dots cover columns 1-2, 5-6 and 9-10 of rows 1-2, which leaves a white pixel around the
    // edge. The size equals the button's icon size, so the glyph is drawn unscaled.
    QPixmap p(12, 4);
    p.fill(Qt::white);
    QPainter g(&p);
    const QColor c = activo ? QColor(0, 0, 0xFF) : QColor(Qt::black);
    for (int x : {1, 5, 9})
        g.fillRect(x, 1, 2, 2, c);
    return p;
}

} // namespace

TCustomQnDBEditLookup::TCustomQnDBEditLookup(QWidget *parent) : QLineEdit(parent)
{
    FButton = new QToolButton(this);
    // A click must not take the focus from the edit: losing it would run focusOutEvent and confirm
    // the half-typed code before the search opens.
    FButton->setFocusPolicy(Qt::NoFocus);
    // Without its own cursor the button would show the text cursor of the edit it sits in.
    FButton->setCursor(Qt::ArrowCursor);
    FButton->setIconSize(QSize(12, 4));
    cargarIcono();
    connect(FButton, &QToolButton::clicked, this, &TCustomQnDBEditLookup::botonPulsado);
    // The statement and the result dataset are children of the edit, so QObject deletes them after
    // the destructor has closed them.
    FConsulta = new TqnIBQuery(this);
    FDataSetResultado = new TqnRxMemoryData(this);
    FDataLink = new EnlaceCampo(this);
    FDataLink->alCambiar = [this] { mostrarCampo(); };
    colocarBoton();
}

void TCustomQnDBEditLookup::setDataSource(data::DataSource *fuente) { FDataLink->setDataSource(fuente); }

void TCustomQnDBEditLookup::setDataField(const QString &campo) { FDataLink->setDataField(campo); }

void TCustomQnDBEditLookup::mostrarCampo()
{
    // An unbound field clears the edit; a bound one shows its editable text while the user is in a
    // field that can be modified, and its formatted text otherwise.
    data::Field *f = FDataLink->campo();
    if (!f) {
        setText(QString());
        return;
    }
    const bool editable = f->dataSet() && f->dataSet()->canModify() && !f->isReadOnly();
    setText(hasFocus() && editable ? f->text() : f->displayText());
}

TCustomQnDBEditLookup::~TCustomQnDBEditLookup()
{
    // An exception leaving a destructor would end the program, so a failing close is reported here
    // instead.
    try {
        FDataSetResultado->close();
        FConsulta->close();
    } catch (const std::exception &e) {
        MostrarMensajeSimple(QStringLiteral("Error en Destroy\r\n") + TextoError(e));
    }
}

QStringList TCustomQnDBEditLookup::SQL() const { return FConsulta->sql(); }

void TCustomQnDBEditLookup::setSQL(const QStringList &lineas)
{
    try {
        // Unchanged text returns before close(), so setting the same statement again does not
        // disturb an open query.
        if (lineas.join(QLatin1Char('\n')) == FConsulta->sqlText())
            return;
        FConsulta->close();
        FConsulta->setSql(lineas);
    } catch (const std::exception &e) {
        MostrarMensajeSimple(QStringLiteral("Error en SetSQL\r\n") + TextoError(e));
    }
}

void TCustomQnDBEditLookup::setParametrosSQL(const QList<busqueda::Parametro> &parametros)
{
    // The field keeps its own list: the values of the names it has are replaced, new names added.
    for (const busqueda::Parametro &p : parametros) {
        // With A=1 stored, passing a=2 and B=3 leaves A=2 and B=3. Names absent from the argument
        // keep their value, as nothing is removed here.
        bool hecho = false;
        for (busqueda::Parametro &mio : FParametrosSQL)
            if (mio.nombre.compare(p.nombre, Qt::CaseInsensitive) == 0) {
                mio.valor = p.valor;
                hecho = true;
            }
        if (!hecho)
            FParametrosSQL << p;
    }
}

busqueda::Parametro *TCustomQnDBEditLookup::ParamByName(const QString &Valor)
{
    // The pointer returned leads into the list's own storage. Use it at once: a later
    // setParametrosSQL may append and move the elements.
    for (busqueda::Parametro &p : FParametrosSQL)
        if (p.nombre.compare(Valor, Qt::CaseInsensitive) == 0)
            return &p;
    MostrarMensajeSimple(QStringLiteral("Error en ParamByName\r\n") + QStringLiteral("Parámetro %1 no encontrado").arg(Valor));
    return nullptr;
}

void TCustomQnDBEditLookup::setWidthButton(int ancho)
{
    // A width out of range is ignored, not clamped: after 30, a call with 75 leaves 30.
    if (ancho < 1 || ancho > 74)
        return;
    FWidthButton = ancho;
    colocarBoton();
}

void TCustomQnDBEditLookup::setVisibleButton(bool visible)
{
    FVisibleButton = visible;
    // Showing or hiding replaces a width set earlier with setWidthButton: 30 becomes 16 when shown
    // again. The width of 1 when hidden gives the space back to the text.
    FWidthButton = visible ? 16 : 1;
    FButton->setVisible(visible);
    colocarBoton();
}

void TCustomQnDBEditLookup::setTextButton(const QString &texto)
{
    FButton->setText(texto);
    FButton->setToolButtonStyle(texto.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void TCustomQnDBEditLookup::setFlatButton(bool plano) { FButton->setAutoRaise(plano); }

void TCustomQnDBEditLookup::setSide(TSide lado)
{
    FSide = lado;
    colocarBoton();
}

void TCustomQnDBEditLookup::colocarBoton()
{
    // For an edit of 100 by 20 with a 16 pixel button on the right, a frame gives left 84, top 0
    // and height 16; no frame gives left 83, top 1 and height 18. The height never drops below 1,
    // however low the edit is.
    const bool marco = hasFrame();
    const int arriba = marco ? 0 : 1;
    const int alto = qMax(1, height() - (marco ? 4 : 2));
    const int izquierda = FSide == TSide::sbRight ? width() - FWidthButton - (marco ? 0 : 1) : (marco ? 0 : 1);
    FButton->setGeometry(izquierda, arriba, FWidthButton, alto);
    // The text margin is the button's width plus 2, so typed text does not run under the button.
    // It must follow each change of width or side, which is why those setters call this method.
    if (FSide == TSide::sbRight)
        setTextMargins(1, 0, FWidthButton + 2, 0);
    else
        setTextMargins(FWidthButton + 2, 0, 0, 0);
}

void TCustomQnDBEditLookup::cargarIcono() { FButton->setIcon(QIcon(icono(isEnabled()))); }

void TCustomQnDBEditLookup::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    colocarBoton();
}

void TCustomQnDBEditLookup::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // The glyph's colour depends on the enabled state, so it is drawn again here. The count of
    // typed characters restarts as well.
    if (event->type() == QEvent::EnabledChange) {
        cargarIcono();
        Contador_AutoScan = 0;
    }
}

bool TCustomQnDBEditLookup::puedeBuscar() const
{
    // Both the button and the function keys ask this first. While it is false, F2, F4 and F5 open
    // nothing and Enter does not move the focus.
    return DataBase && DataBase->connected() && !FConsulta->sqlText().trimmed().isEmpty();
}

void TCustomQnDBEditLookup::botonPulsado()
{
    try {
        // Taking the focus first lets focusInEvent do its entry work, OnEnter included, before the
        // search starts.
        if (!hasFocus())
            setFocus();
        if (puedeBuscar())
            AbrirScan(0);
        // The callback runs whether or not a search was possible, so a field without a statement
        // can still use its button.
        if (OnButtonClick)
            OnButtonClick(FButton);
        setFocus();
    } catch (...) {
        // A failed click leaves the field as it was.
    }
}

void TCustomQnDBEditLookup::AbrirScan(short orden)
{
    // The row picked would replace the text, so a field that cannot be edited does not open the
    // dialog.
    if (isReadOnly() || !isEnabled())
        return;
    TqnScan dialogo(window());
    try {
        const TOpciones o = FOpcionesBusqueda;
        const QString texto = TextosSinFiltro.contains(text()) ? QString() : text();
        dialogo.Inicializar(o.testFlag(TOpcion::Es_Compras), o.testFlag(TOpcion::Es_Tabla_Articulos),
                            o.testFlag(TOpcion::Es_Tabla_Clientes), o.testFlag(TOpcion::Incluir_Valores_Repetidos),
                            o.testFlag(TOpcion::Filtrar_por_Empresa), o.testFlag(TOpcion::Filtrar_por_Grupo_de_Empresas),
                            ValorGrupoEmpresas, orden, SQL(), FormatoCampos, OrigenFormatoCampos, texto,
                            Caption_Ventana, DataBase, FParametrosSQL, Ventana_Scan_Grande, Funcionamiento_Grande,
                            Control_En_Rejilla, Contar_Registros_Seleccion, o.testFlag(TOpcion::Usar_Datos_Auxiliares),
                            Datos_Auxiliares.CodigoTarifaVentas, Datos_Auxiliares.NombreTarifaVentas,
                            Datos_Auxiliares.CodigoTarifaCliente, Datos_Auxiliares.NombreTarifaCliente,
                            Datos_Auxiliares.CodigoAlmacen, Datos_Auxiliares.NombreAlmacen, Caracteres_Ignorar_Busqueda_F2);
        if (OnBotonF6Click)
            dialogo.OnF6Click = OnBotonF6Click;
        // An accepted dialog may still have no row: MostrarDatos can leave the list closed on
        // purpose, and a search can find nothing. The text then stays as it was.
        if (EjecutarScan(dialogo) == QDialog::Accepted && dialogo.qnQueryScan->isActive()
            && !dialogo.qnQueryScan->isEmpty())
            tomarFila(*dialogo.qnQueryScan, true);
    } catch (...) {
        dialogo.qnQueryScan->close();
        throw;
    }
    dialogo.qnQueryScan->close();
}

void TCustomQnDBEditLookup::tomarFila(data::DataSet &origen, bool desdeScan)
{
    try {
        // The result is rebuilt from nothing for each row: its fields copy the source's
        // definitions, calculated ones left out, and it holds a single record. Field 0 is taken as
        // the code.
        FDataSetResultado->close();
        FDataSetResultado->clearFields();
        for (int i = 0; i < origen.fieldCount(); ++i) {
            const data::Field *f = origen.field(i);
            if (f->isCalculated())
                continue;
            // A text field declared with size 20000 is created with 8190, and its value is cut to
            // the same length further down so that it fits.
            data::FieldDef def{f->fieldName(), f->dataType(), qMin(f->size(), kLargoMaximo), f->scale(), false};
            FDataSetResultado->addField(def);
        }
        try {
            FDataSetResultado->open();
        } catch (const std::exception &e) {
            MostrarMensajeSimple(TextoError(e));
            throw;
        }
        FDataSetResultado->append();
        for (int i = 0; i < FDataSetResultado->fieldCount(); ++i) {
            data::Field *destino = FDataSetResultado->field(i);
            const data::Field *f = origen.findField(destino->fieldName());
            // A null stays null because the new record's field is simply not assigned.
            if (!f || f->isNull())
                continue;
            if (data::isTextType(f->dataType()))
                destino->setAsString(f->asString().left(kLargoMaximo));
            else
                destino->setValue(f->value());
        }
        FDataSetResultado->post();
        FDataSetCargado = true;
        if (FDataSetResultado->fieldCount() > 0) {
            const QString codigo = FDataSetResultado->field(0)->asString();
            data::Field *enlazado = FDataLink->campo();
            if (enlazado && FDataLink->DataSource()) {
                // The text changes only if the dataset really went into edit or insert, so a
                // source that refuses editing keeps showing its own value. The field itself is
                // written later, in ConfirmarCambios.
                FDataLink->DataSource()->edit();
                if (enlazado->dataSet()->state() == data::DataSetState::Edit
                    || enlazado->dataSet()->state() == data::DataSetState::Insert)
                    setText(codigo);
            } else {
                setText(codigo);
            }
        }
    } catch (...) {
        // Failure is not passed on; callers learn of it from FDataSetCargado being false.
        FDataSetCargado = false;
        return;
    }
    // The windowless route must not confirm here. ConfirmarCambios itself calls that route, and a
    // nested confirmation would raise OnConfirmarCambios twice for one code.
    if (desdeScan)
        ConfirmarCambios();
}

void TCustomQnDBEditLookup::CargarDataSetResultadoSinVentana(const QString &TextoBusqueda, bool Ejecutar_ConfirmarCambios,
                                                             bool Primero, bool Ultimo)
{
    if (!DataBase || !DataBase->connected())
        return;
    // The search statement is about to replace the field's own in FConsulta, so the original lines
    // are kept to be restored on each way out.
    const QStringList guardado = FConsulta->sql();
    try {
        FDataSetCargado = false;
        FConsulta->close();
        FConsulta->setObjectName(QStringLiteral("Q_") + objectName());
        FConsulta->setDatabase(DataBase);
        FConsulta->setTransaction(DataBase->defaultTransaction());
        const busqueda::Sentencia s =
            busqueda::SentenciaBusquedaCodigo(guardado, TextoBusqueda, FOpcionesBusqueda, ValorGrupoEmpresas);
        FConsulta->setSql(s.lineas);
        // The field's own values go in first and just where the statement names them. The search's
        // parameters follow, so they win if a name is shared.
        for (const busqueda::Parametro &p : std::as_const(FParametrosSQL))
            if (FConsulta->hasParam(p.nombre))
                FConsulta->setParam(p.nombre, p.valor);
        for (const busqueda::Parametro &p : s.parametros)
            FConsulta->setParam(p.nombre, p.valor);
        FConsulta->open();
        QString texto = TextoBusqueda;
        if (!FConsulta->isEmpty() && FConsulta->fieldCount() > 0) {
            // Primero and Ultimo ignore the text given and take the code of the first or last row
            // instead. With both set, the last row wins.
            if (Primero) {
                FConsulta->first();
                texto = FConsulta->field(0)->asString();
            }
            if (Ultimo) {
                FConsulta->last();
                texto = FConsulta->field(0)->asString();
            }
            data::LocateOptions opciones = data::LocateOption::CaseInsensitive;
            // While autoscan runs, "12" may match "1234". Otherwise the whole code must match,
            // with case ignored, so a partial code is not confirmed as another one.
            if (m_autoscanEnCurso)
                opciones |= data::LocateOption::PartialKey;
            // locate leaves the cursor on the match, and tomarFila copies the current row. Without
            // a match FDataSetCargado stays false.
            if (FConsulta->locate(FConsulta->field(0)->fieldName(), texto, opciones)) {
                tomarFila(*FConsulta, false);
                if (Ejecutar_ConfirmarCambios) {
                    if (OnConfirmarCambios)
                        OnConfirmarCambios(this);
                    // The callback is the moment to read DataSetResultado on this path: the copy
                    // is closed and unmarked straight after it.
                    FDataSetResultado->close();
                    FDataSetCargado = false;
                }
            }
        }
    } catch (const data::Abort &) {
        // Rethrowing skips the common ending of this method, so the stored statement has to be put
        // back here too.
        FConsulta->close();
        FConsulta->setSql(guardado);
        throw;
    } catch (const std::exception &e) {
        MostrarMensajeSimple(QStringLiteral("Error al Cargar el DataSet Resultado \"Sin Ventana\":\r\n") + objectName()
                             + QStringLiteral("\r\n") + TextoError(e));
    }
    // The field's own statement comes back whatever happened, so the next lookup starts from it.
    FConsulta->close();
    FConsulta->setSql(guardado);
}

void TCustomQnDBEditLookup::ConfirmarCambios()
{
    try {
        // A row picked in the dialog is already loaded and is not looked up again.
        if (!FDataSetCargado)
            CargarDataSetResultadoSinVentana(text(), false, false, false);
        if (data::Field *enlazado = FDataLink->campo()) {
            const auto estado = enlazado->dataSet()->state();
            const bool editando = estado == data::DataSetState::Edit || estado == data::DataSetState::Insert;
            // The typed text is written to the bound field even when no row was found;
            // OnConfirmarCambios, in contrast, needs a loaded row.
            if (editando && !enlazado->isReadOnly())
                FDataLink->escribir(text());
            if (FDataSetCargado && !enlazado->isReadOnly() && OnConfirmarCambios)
                OnConfirmarCambios(this);
        } else if (FDataSetCargado && OnConfirmarCambios) {
            OnConfirmarCambios(this);
        }
        // The row can be read until OnConfirmarCambios returns. FDataSetCargado is left set, so
        // leaving the field does not confirm the same code again; focusInEvent clears it.
        FDataSetResultado->close();
        FConsulta->close();
    } catch (const data::Abort &) {
    } catch (const std::exception &e) {
        MostrarMensajeSimple(QStringLiteral("Error en ConfirmarCambios\r\n") + TextoError(e));
    }
}

void TCustomQnDBEditLookup::keyPressEvent(QKeyEvent *event)
{
    const int tecla = event->key();
    // The search keys and Enter go on to OnKeyDown after their action, since their cases break
    // instead of returning.
    if (puedeBuscar()) {
        switch (tecla) {
        case Qt::Key_F2:
            AbrirScan(0);
            break;
        case Qt::Key_F4:
            AbrirScan(1);
            break;
        case Qt::Key_F5:
            AbrirScan(2);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            MoverFoco(this, true);
            break;
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (QWidget *padre = parentWidget()) {
                // Moving the focus first triggers focusOutEvent, so the code is confirmed before
                // the parent sees the key. The new event is posted because the queue then owns and
                // deletes it.
                padre->setFocus();
                QCoreApplication::postEvent(padre, new QKeyEvent(QEvent::KeyPress, tecla, event->modifiers()));
                FButton->update();
                return;
            }
            break;
        default:
            break;
        }
    }
    if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab) {
        // The handler gets a copy of the key. Zero consumes it; another value does not change what
        // is typed, as the original event is passed on.
        int k = tecla;
        if (OnKeyDown)
            OnKeyDown(k, event->modifiers());
        // Enter never reaches the text handling.
        if (k != 0 && tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            QLineEdit::keyPressEvent(event);
    } else {
        QLineEdit::keyPressEvent(event);
    }
    FButton->update();
}

void TCustomQnDBEditLookup::keyReleaseEvent(QKeyEvent *event)
{
    // Autoscan works on release because the edit already contains the new character by then.
    QLineEdit::keyReleaseEvent(event);
    if (!AutoScan)
        return;
    const int tecla = event->key();
    if (tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete) {
        // No completion follows a deletion, or the characters just removed would come straight
        // back.
        Contador_AutoScan = cursorPosition();
        return;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        ConfirmarCambios();
        return;
    }
    // Keys that produce no text, such as arrows, must not count as typed characters.
    if ((tecla >= Qt::Key_F1 && tecla <= Qt::Key_F12) || event->text().isEmpty())
        return;
    ++Contador_AutoScan;
    const QString tecleado = text();
    // This flag makes the lookup accept a partial code, and it must be down again before a normal
    // confirmation runs.
    m_autoscanEnCurso = true;
    CargarDataSetResultadoSinVentana(tecleado, false, false, false);
    m_autoscanEnCurso = false;
    if (FDataSetCargado) {
        // With "12" typed and "1234" found, the text becomes "12" plus "34" and the "34" is
        // selected, so the next key overwrites the suggestion.
        const QString encontrado = text();
        setText(tecleado + encontrado.mid(Contador_AutoScan));
        setSelection(Contador_AutoScan, int(text().size()) - Contador_AutoScan);
        // A suggestion is not a confirmation: clearing the mark makes leaving the field look up
        // the full code.
        FDataSetCargado = false;
    }
}

void TCustomQnDBEditLookup::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from another window (the search dialog) is not entering the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    Contador_AutoScan = int(text().size());
    // Forgetting the earlier row makes the next exit look the code up again.
    FDataSetCargado = false;
    FButton->update();
    if (etiquetas.Etiqueta)
        etiquetas.entrar();
    if (OnEnter)
        OnEnter(this);
}

void TCustomQnDBEditLookup::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    Contador_AutoScan = 0;
    if (etiquetas.Etiqueta)
        etiquetas.salir();
    // An emptied field is not looked up and raises no OnConfirmarCambios. Code that must react to
    // clearing has to use OnExit.
    if (!FDataSetCargado && !text().isEmpty())
        ConfirmarCambios();
    if (OnExit)
        OnExit(this);
}
