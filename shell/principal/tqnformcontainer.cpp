/*
 * Hosts several child forms and keeps one on show. ShowForm is the way in: it embeds the form,
 * makes it current, hides or destroys the one before and fits the newcomer to the container. One
 * list holds the forms in the order they were embedded, another in the order they were last shown.
 * The entries are guarded pointers that turn null when a form dies elsewhere, so lookups skip
 * empty ones until the destroyed signal prunes them.
 */
#include "shell/principal/tqnformcontainer.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr const char *PropiedadAlineacion = "_alineacionEnContenedor";
}

TqnFormContainer::TqnFormContainer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormContainer"));
    // The grids of the hosted forms keep their layouts under their own forms' names, not ours.
    setProperty("AlojaFormularios", true);
}

TqnFormContainer::~TqnFormContainer()
{
    // The hosted forms die with the widget after our members: they must not call back.
    for (const auto &f : std::as_const(m_formularios)) {
        if (f)
            disconnect(f, nullptr, this, nullptr);
    }
}

void TqnFormContainer::ShowForm(QWidget *AForm, bool DestroyCurrent)
{
    // A null form changes nothing: the current one stays, even with DestroyCurrent set.
    if (!AForm)
        return;
    // Removing before appending keeps one entry per form: showing A, B and A again leaves B, A.
    m_orden.removeAll(AForm);
    m_orden.append(AForm);
    alojar(AForm);
    QWidget *anterior = m_actual;
    // Set before DestroyForm runs, which clears m_actual only when it still points to the form
    // being destroyed.
    m_actual = AForm;
    if (anterior && anterior != AForm) {
        if (DestroyCurrent)
            DestroyForm(anterior);
        else
            anterior->hide();
    }
    colocar(AForm);
    AForm->show();
    AForm->raise();
    update();
}

void TqnFormContainer::ShowFormEx(QWidget *AForm, bool DestroyCurrent, Alineacion Align, int, int)
{
    // The alignment stays on the form as a property, so a later plain ShowForm and each resize
    // still apply it.
    if (AForm)
        AForm->setProperty(PropiedadAlineacion, int(Align));
    ShowForm(AForm, DestroyCurrent);
    if (AForm && !AForm->hasFocus() && !AForm->isAncestorOf(QApplication::focusWidget()))
        AForm->setFocus(Qt::OtherFocusReason);
}

void TqnFormContainer::DestroyForm(QWidget *F)
{
    if (!ContieneFormulario(F))
        throw EFormContainerError("Form not found");
    m_orden.removeAll(F);
    m_formularios.removeAll(F);
    if (m_actual == F)
        m_actual = nullptr;
    F->hide();
    F->deleteLater();
    update();
}

QWidget *TqnFormContainer::LastForm() const
{
    for (auto it = m_orden.crbegin(); it != m_orden.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

int TqnFormContainer::FormCount() const
{
    int n = 0;
    for (const auto &f : m_formularios)
        n += f ? 1 : 0;
    return n;
}

QWidget *TqnFormContainer::Forms(int index) const
{
    int n = 0;
    for (const auto &f : m_formularios) {
        // The counter advances on live entries only: with A, an empty entry and C, index 1 gives
        // C. A negative index matches nothing and ends in the exception.
        if (f && n++ == index)
            return f;
    }
    throw EFormContainerError("Form index out of range");
}

int TqnFormContainer::IndexOfForm(QWidget *form) const
{
    int n = 0;
    for (const auto &f : m_formularios) {
        if (!f)
            continue;
        if (f == form)
            return n;
        ++n;
    }
    throw EFormContainerError("Form not found");
}

bool TqnFormContainer::ContieneFormulario(const QWidget *form) const
{
    // Without this test a null argument would match an emptied entry.
    if (!form)
        return false;
    for (const auto &f : m_formularios) {
        if (f == form)
            return true;
    }
    return false;
}

QList<QWidget *> TqnFormContainer::FFormsOrder() const
{
    QList<QWidget *> lista;
    for (const auto &f : m_orden) {
        if (f)
            lista.append(f);
    }
    return lista;
}

void TqnFormContainer::setBackground(const QPixmap &picture)
{
    m_fondo = picture;
    update();
}

void TqnFormContainer::paintEvent(QPaintEvent *)
{
    if (m_fondo.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_fondo);
}

void TqnFormContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Hidden forms are not resized here; ShowForm fits them when they come back.
    if (m_actual)
        colocar(m_actual);
}

void TqnFormContainer::alojar(QWidget *form)
{
    if (ContieneFormulario(form))
        return;
    // Reparenting hides a widget, which is why ShowForm calls show() afterwards.
    if (form->parentWidget() != this || form->isWindow()) {
        form->setParent(this, Qt::Widget);
    }
    // A hosted form covers the background picture like a window of its own would.
    form->setAutoFillBackground(true);
    m_formularios.append(form);
    connect(form, &QObject::destroyed, this, &TqnFormContainer::olvidar);
}

void TqnFormContainer::colocar(QWidget *form)
{
    const QVariant alineacion = form->property(PropiedadAlineacion);
    if (!alineacion.isValid() || Alineacion(alineacion.toInt()) == Alineacion::alClient)
        form->setGeometry(rect());
    else
        form->move(0, 0);
}

void TqnFormContainer::olvidar(QObject *form)
{
    // QPointers are already null here; drop the empty entries.
    m_formularios.removeIf([form](const QPointer<QWidget> &f) { return !f || f == form; });
    m_orden.removeIf([form](const QPointer<QWidget> &f) { return !f || f == form; });
    update();
}
