/*
 * A date picker bound to a dataset field through an EnlaceCampo. Field changes set the date shown,
 * and date changes are written back, with m_mostrando keeping the first from triggering the
 * second. Typing goes through TecleoFecha, while F3, Enter and the arrows are dealt with before
 * it.
 */
#include "controls/editing/tqndbdatetimepicker.h"

#include "controls/editing/controlesdatos.h"

#include "platform/dataset/field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

TqnDBDateTimePicker::TqnDBDateTimePicker(QWidget *parent)
    : QDateTimeEdit(QDate::currentDate(), parent), m_enlace(new EnlaceCampo(this))
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    m_enlace->alCambiar = [this] { mostrar(); };
    lineEdit()->installEventFilter(this);
    connect(this, &QDateTimeEdit::dateChanged, this, [this](const QDate &d) {
        // A valid date with an invalid time gives midnight, so the field receives the date alone.
        if (!m_mostrando && m_enlace->campo())
            m_enlace->escribirValor(QDateTime(d, QTime()));
    });
}

void TqnDBDateTimePicker::setDataSource(data::DataSource *fuente) { m_enlace->setDataSource(fuente); }

void TqnDBDateTimePicker::setDataField(const QString &campo) { m_enlace->setDataField(campo); }

void TqnDBDateTimePicker::mostrar()
{
    data::Field *f = m_enlace->campo();
    if (!f)
        return;
    m_mostrando = true;
    const QDateTime v = f->asDateTime();
    // A value that is no valid date leaves the edit showing the date it had.
    if (v.isValid())
        setDate(v.date());
    m_mostrando = false;
}

QDateTime TqnDBDateTimePicker::dateTimeFromText(const QString &text) const
{
    QDateTime d = QDateTimeEdit::dateTimeFromText(text);
    const QStringList partes = text.trimmed().split(u'/');
    if (d.isValid() && partes.size() == 3 && partes[2].trimmed().size() == 2) {
        // A two-digit year lies in the hundred years from the epoch.
        const int yy = partes[2].trimmed().toInt();
        // Integer division gives the epoch's century. If the epoch were 1930, 75 would give 1975,
        // while 26 would give 1926, which is below the epoch and becomes 2026. The result lies
        // between the epoch and 99 years after it.
        int anio = EpocaDosDigitos / 100 * 100 + yy;
        if (anio < EpocaDosDigitos)
            anio += 100;
        d.setDate(QDate(anio, d.date().month(), d.date().day()));
    }
    return d;
}

void TqnDBDateTimePicker::abrirCalendario()
{
    // The calendar drops down from a press on the arrow: the same press, made here.
    QStyleOptionComboBox opcion;
    // With its calendar enabled the edit is drawn as an editable combo box, so the style is asked
    // for the arrow of such a box. A press outside that rectangle would not open the calendar.
    opcion.initFrom(this);
    opcion.editable = true;
    opcion.frame = true;
    opcion.subControls = QStyle::SC_All;
    const QPoint centro =
        style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent pulsacion(QEvent::MouseButtonPress, QPointF(centro), mapToGlobal(QPointF(centro)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
    QDateTimeEdit::mousePressEvent(&pulsacion);
}

void TqnDBDateTimePicker::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Tested first and with any modifiers, so OnKeyDown does not get to see F3.
    if (key == Qt::Key_F3) {
        abrirCalendario();
        event->accept();
        return;
    }
    const bool sinMod = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // Taking Up and Down here keeps them from stepping the date. With Shift, Ctrl or Alt, or with
    // EnterToTab off, they go on to the normal handling below.
    if (EnterToTab && sinMod && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Up)) {
        if (!TeclaConsumida(OnKeyDown, event))
            MoverFoco(this, key != Qt::Key_Up);
        event->accept();
        return;
    }
    if (TeclaConsumida(OnKeyDown, event))
        return;
    m_tecleo.tecla(*this, *lineEdit(), event, [this, event] { QDateTimeEdit::keyPressEvent(event); });
}

bool TqnDBDateTimePicker::eventFilter(QObject *objeto, QEvent *event)
{
    return m_tecleo.eventoLinea(*this, *lineEdit(), objeto, event,
                                [this, objeto, event] { return QDateTimeEdit::eventFilter(objeto, event); });
}

void TqnDBDateTimePicker::focusInEvent(QFocusEvent *event)
{
    etiquetas.entrar();
    QDateTimeEdit::focusInEvent(event);
}

void TqnDBDateTimePicker::focusOutEvent(QFocusEvent *event)
{
    etiquetas.salir();
    QDateTimeEdit::focusOutEvent(event);
}
