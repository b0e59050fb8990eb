#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <stdexcept>

//! Raised when the container is asked about a form it does not hold.
class EFormContainerError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

//! The container that hosts report forms inside the main window: it embeds forms, shows one at a
//! time, remembers the order they were shown in and paints a stretched background picture when
//! it shows none.
class TqnFormContainer : public QWidget
{
    Q_OBJECT

public:
    //! Where a hosted form goes: alClient fills the container; alNone keeps the form's own size.
    enum class Alineacion { alNone, alClient };

    explicit TqnFormContainer(QWidget *parent = nullptr);
    ~TqnFormContainer() override;

    //! Shows the form (embedding it when needed) and moves it to the end of FFormsOrder;
    //! destroyCurrent destroys the form shown until now.
    void ShowForm(QWidget *AForm, bool DestroyCurrent);
    //! As ShowForm with an alignment, then gives the form the focus. The background options and
    //! the transition are kept for the callers' sake: no transition is played.
    void ShowFormEx(QWidget *AForm, bool DestroyCurrent, Alineacion Align = Alineacion::alClient,
                    int BackgroundOptions = 0, int Transition = 0);
    //! Removes the form from FFormsOrder and from the container and destroys it (deferred, so a
    //! form may ask for its own destruction from one of its handlers). Raises EFormContainerError
    //! for a form the container does not hold.
    void DestroyForm(QWidget *F);
    //! The most recently shown form still hosted, or none.
    QWidget *LastForm() const;

    //! The form on show, or none.
    QWidget *CurrentForm() const { return m_actual; }
    int FormCount() const;
    QWidget *Forms(int index) const;
    //! Raises EFormContainerError for a form the container does not hold.
    int IndexOfForm(QWidget *form) const;
    bool ContieneFormulario(const QWidget *form) const;
    //! The hosted forms in the order they were last shown, most recent last.
    QList<QWidget *> FFormsOrder() const;

    void setBackground(const QPixmap &picture);
    const QPixmap &Background() const { return m_fondo; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void alojar(QWidget *form);
    void colocar(QWidget *form);
    void olvidar(QObject *form);

    QList<QPointer<QWidget>> m_formularios;
    QList<QPointer<QWidget>> m_orden;
    QPointer<QWidget> m_actual;
    QPixmap m_fondo;
};
