#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "platform/sqldata/executehook.h"
#include "platform/sqldata/ibquery.h"
#include "reports/comun/menutitulo.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/registroinformes.h"
#include "reports/comun/tforminforme.h"
#include "shell/principal/registroformularios.h"
#include "shell/principal/tformprincipalmirandel.h"
#include "tests/reports/comun/dialogospropios.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/reports/comun/recorridoinformes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// What the frame guarantees every registered report form, walked over all of them as the main
// window opens each listing number: a selection the check refuses runs no statement and opens no
// print dialog, whichever action the user takes (run and view buttons, radios, every item of every
// menu, page changes, combos, every column title, dialogs cancelled and accepted, buttons of pages
// not shown with their page brought forward), on a form just opened and on one that has run once
// (its result page holding the rows of that run); every from/to pair of the page is known to the
// check; and a range whose "all" box is ticked is not printed as if it applied.
class tst_SeleccionInformes : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormInforme> e;
    QMap<QString, std::function<QWidget *(QWidget *)>> formularios;
    //! What the main window's opener of each listing number opens and sets.
    struct Apertura
    {
        QString clase;
        AjustesFormulario ajustes;
    };
    QMap<QString, Apertura> aperturas;
    //! Statements run on the server since the count started, outside the lookups' own searches.
    QStringList sentencias;
    bool contando = false;
    QTimer cerrarDialogos;
    //! How the walk answers what an action opens: -1 cancels every menu and dialog; otherwise the
    //! item of that position is chosen in each menu and each dialog's OK is pressed.
    int eleccion = -1;
    //! The most items a menu showed, and whether a dialog showed, since the action started.
    qsizetype itemsMenu = 0;
    bool dialogoVisto = false;
    QPointer<QDialog> aceptado;
    Apertura m_ultimaApertura;

    TFormInforme &abrir(const QString &listado)
    {
        e.preparar();
        const Apertura a = aperturas.value(listado);
        e.form.reset(qobject_cast<TFormInforme *>(formularios.value(a.clase)(nullptr)));
        if (!e.form)
            qFatal("%s is not a report form", qPrintable(a.clase));
        AplicarAjustes(e.form.get(), a.ajustes);
        e.form->resize(1400, 900);
        e.form->show();
        QApplication::setActiveWindow(e.form.get());
        QCoreApplication::processEvents();
        return *e.form;
    }

    static QList<QAction *> itemsDe(QMenu &m)
    {
        QList<QAction *> l;
        for (QAction *a : m.actions())
            if (!a->isSeparator() && a->isVisible() && a->isEnabled() && !a->menu())
                l << a;
        return l;
    }

    void responderMenu(QMenu &m)
    {
        const QList<QAction *> items = itemsDe(m);
        itemsMenu = qMax(itemsMenu, items.size());
        if (eleccion >= 0 && eleccion < items.size())
            items.at(eleccion)->trigger();
    }

    // A dialog's OK as the user presses it (the dialog's own button, so its own checks run).
    static void pulsarAceptar(QDialog &d)
    {
        static const QRegularExpression ok(QStringLiteral("^\\s*&?(Aceptar|OK|Ok|Confirmar|Generar|Sí)\\b"));
        for (QAbstractButton *b : d.findChildren<QAbstractButton *>())
            if (b->isVisibleTo(&d) && b->isEnabled() && !qobject_cast<QCheckBox *>(b) && !qobject_cast<QRadioButton *>(b)
                && (ok.match(b->text()).hasMatch() || b->objectName().contains(QStringLiteral("Aceptar")))) {
                b->click();
                return;
            }
        d.accept();
    }

    static bool enBuscador(QObject *o)
    {
        for (; o; o = o->parent())
            if (qobject_cast<TqnDBEditLookup *>(o))
                return true;
        return false;
    }

    // Every from/to pair of edits or pickers on the form, by the names the forms give them.
    static QList<QPair<QWidget *, QWidget *>> paresDeLaPagina(TFormInforme &f)
    {
        static const QPair<QString, QString> sufijos[] = {{QStringLiteral("Desde"), QStringLiteral("Hasta")},
                                                          {QStringLiteral("Inicial"), QStringLiteral("Final")},
                                                          {QStringLiteral("Inicio"), QStringLiteral("Fin")}};
        QList<QPair<QWidget *, QWidget *>> pares;
        QList<QWidget *> entradas;
        for (QLineEdit *l : f.findChildren<QLineEdit *>())
            if (!enBuscador(l->parent()) && !qobject_cast<QDateEdit *>(l->parent()) && !qobject_cast<QComboBox *>(l->parent()))
                entradas << l;
        for (QDateEdit *d : f.findChildren<QDateEdit *>())
            entradas << d;
        // Years in spin edits ("RxSpinEditDesdeAnio", "RxSpinEditHastaAnio").
        for (QSpinBox *a : f.findChildren<QSpinBox *>()) {
            const QString n = a->objectName();
            if (!n.contains(QStringLiteral("Desde")))
                continue;
            for (QSpinBox *b : f.findChildren<QSpinBox *>())
                if (b->objectName() == QString(n).replace(QStringLiteral("Desde"), QStringLiteral("Hasta")))
                    pares.append(qMakePair(a, b));
        }
        for (QWidget *w : entradas)
            for (const auto &[desde, hasta] : sufijos) {
                const QString n = w->objectName();
                if (!n.endsWith(desde))
                    continue;
                const QString otro = n.left(n.size() - desde.size()) + hasta;
                for (QWidget *h : entradas)
                    if (h->objectName() == otro && h->parentWidget() == w->parentWidget())
                        pares.append(qMakePair(w, h));
            }
        return pares;
    }

    static bool conocida(TFormInforme &f, QWidget *desde, QWidget *hasta)
    {
        for (const auto &r : f.FilasRango())
            if (r->TextoDesde == desde && r->TextoHasta == hasta)
                return true;
        for (const auto &d : f.FilasFechas())
            if (d->Desde == desde && d->Hasta == hasta)
                return true;
        for (const auto &a : f.FilasAnios())
            if (a->Desde == desde && a->Hasta == hasta)
                return true;
        return false;
    }

    // Brings forward every page of a page control that holds the widget, outermost first; a page
    // the control keeps disabled stays where it is.
    static void mostrarPagina(QWidget &w, TFormInforme &f)
    {
        QList<QPair<QTabWidget *, QWidget *>> paginas;
        for (QWidget *hijo = &w, *o = w.parentWidget(); o && hijo != &f; hijo = o, o = o->parentWidget())
            if (auto *t = qobject_cast<QTabWidget *>(o->parentWidget()); t && o == t->findChild<QStackedWidget *>())
                paginas.prepend({t, hijo});
        for (const auto &[t, pagina] : paginas)
            if (const int i = t->indexOf(pagina); i >= 0 && t->isTabEnabled(i))
                t->setCurrentIndex(i);
    }

    // One way to make a row wrong: the ends reversed, or a code longer than its column.
    struct Fallo
    {
        QString nombre;
        std::function<bool()> aplicar; // false: the row cannot be made wrong in this mode
        QString titulo;                // what the message must name
    };

    static QList<Fallo> fallos(TFormInforme &f)
    {
        QList<Fallo> l;
        for (const auto &p : f.FilasRango()) {
            const FilaRango *r = p.get();
            if (!r->TextoDesde || !r->TextoHasta)
                continue;
            auto activar = [r, &f] {
                // The row's page brought forward: an earlier action may have shown another one.
                mostrarPagina(*r->TextoDesde, f);
                if (r->Todos && r->Todos->isChecked())
                    r->Todos->click();
                return r->TextoDesde->isVisibleTo(r->TextoDesde->window()) && r->Aplicado();
            };
            const QString titulo = r->titulo.trimmed();
            // Document numbers and measures (grades, capacities) are reversed as numbers.
            const bool numero = r->def->numerica() || r->def->medida();
            l.append({titulo + QStringLiteral(" invertido"),
                      [r, activar, numero] {
                          if (!activar())
                              return false;
                          r->TextoDesde->setText(numero ? QStringLiteral("10") : QStringLiteral("ZZZZ").left(r->def->longitud));
                          r->TextoHasta->setText(numero ? QStringLiteral("2") : QStringLiteral("AAAA").left(r->def->longitud));
                          // Ends the statement does not bound as the page stands are not compared.
                          return !r->acota || (r->acota(false) && r->acota(true));
                      },
                      titulo});
            if (!numero)
                l.append({titulo + QStringLiteral(" demasiado largo"),
                          [r, activar] {
                              if (!activar())
                                  return false;
                              const QString largo(r->def->longitud + 1, u'9');
                              r->TextoDesde->setText(largo);
                              r->TextoHasta->setText(largo);
                              // An edit that takes no more than its column guards itself.
                              return r->TextoDesde->text().size() > r->def->longitud;
                          },
                          titulo});
        }
        for (const auto &p : f.FilasFechas()) {
            const FilaFechas *d = p.get();
            const QString titulo = d->titulo.trimmed();
            l.append({titulo + QStringLiteral(" invertidas"),
                      [d, &f] {
                          mostrarPagina(*d->Desde, f);
                          d->Activar();
                          if (!d->Aplicado() || !d->Desde->isVisibleTo(d->Desde->window()))
                              return false;
                          // Whole months apart, for the periods read by month.
                          d->Hasta->setDate(QDate(2024, 3, 10));
                          d->Desde->setDate(QDate(2024, 5, 15));
                          return true;
                      },
                      titulo});
        }
        for (const auto &p : f.FilasAnios()) {
            const RangoAnios *a = p.get();
            l.append({a->titulo.trimmed() + QStringLiteral(" invertidos"),
                      [a, &f] {
                          mostrarPagina(*a->Desde, f);
                          if (!a->Aplicado())
                              return false;
                          a->Hasta->setValue(2025);
                          a->Desde->setValue(2027);
                          return true;
                      },
                      a->titulo.trimmed()});
        }
        return l;
    }

    // Every row back to a selection the check takes: boxes ticked, edits emptied, days in order.
    static void restablecer(TFormInforme &f)
    {
        for (const auto &r : f.FilasRango()) {
            if (r->Todos && !r->Todos->isChecked())
                r->Todos->click();
            for (QLineEdit *l : {r->TextoDesde, r->TextoHasta})
                if (l)
                    l->setText(QString());
        }
        for (const auto &d : f.FilasFechas()) {
            d->Desde->setDate(QDate(2024, 3, 10));
            d->Hasta->setDate(QDate(2024, 3, 10));
            if (d->Todas && !d->Todas->isChecked())
                d->Todas->click();
        }
        for (const auto &a : f.FilasAnios()) {
            a->Desde->setValue(2024);
            a->Hasta->setValue(2024);
        }
    }

    // Everything a user can press on the form as it stands: buttons, menu entries, combos, day
    // pickers that act when left, grid titles and the pages of every page control.
    struct Accion
    {
        QString nombre;
        std::function<void()> hacer;
    };

    // The form's run button on a selection the check takes, its print dialog cancelled.
    void ejecutar(TFormInforme &f)
    {
        QVERIFY2(f.ErrorSeleccion().isEmpty(), qPrintable(f.ErrorSeleccion()));
        eleccion = -1;
        if (QPushButton *b = recorridoinformes::BotonEjecutar(f); b && b->isVisibleTo(&f) && b->isEnabled()) {
            b->click();
            QCoreApplication::processEvents();
        }
    }

    static QList<Accion> acciones(TFormInforme &f)
    {
        QList<Accion> l;
        for (QAbstractButton *b : f.findChildren<QAbstractButton *>()) {
            if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b) || enBuscador(b))
                continue;
            QPointer<QAbstractButton> p(b);
            l.append({QStringLiteral("botón %1 \"%2\"").arg(b->objectName(), b->text()), [p, &f] {
                          // A button on a page not shown (the result page's print, its own re-run)
                          // is pressed with its page brought forward, as the user reaches it.
                          if (p)
                              mostrarPagina(*p, f);
                          if (p && p->isVisibleTo(&f) && p->isEnabled())
                              p->click();
                      }});
        }
        for (QMenu *m : f.findChildren<QMenu *>())
            for (QAction *a : m->actions()) {
                QPointer<QAction> p(a);
                l.append({QStringLiteral("menú %1 \"%2\"").arg(m->objectName(), a->text()), [p] {
                              if (p && p->isEnabled())
                                  p->trigger();
                          }});
            }
        for (QComboBox *c : f.findChildren<QComboBox *>()) {
            if (enBuscador(c))
                continue;
            QPointer<QComboBox> p(c);
            l.append({QStringLiteral("lista %1").arg(c->objectName()), [p, &f] {
                          if (p && p->isVisibleTo(&f) && p->isEnabled())
                              Q_EMIT p->activated(p->currentIndex());
                      }});
        }
        for (QDateEdit *d : f.findChildren<QDateEdit *>()) {
            QPointer<QDateEdit> p(d);
            l.append({QStringLiteral("fecha %1").arg(d->objectName()), [p, &f] {
                          if (p && p->isVisibleTo(&f) && p->isEnabled())
                              Q_EMIT p->editingFinished();
                      }});
        }
        for (TqnDBGrid *g : f.findChildren<TqnDBGrid *>()) {
            QPointer<TqnDBGrid> p(g);
            for (const QString &columna : g->Selected) {
                const QString campo = columna.section(u'\t', 0, 0);
                l.append({QStringLiteral("título %1 de %2").arg(campo, g->objectName()), [p, campo] {
                              if (p && p->OnTitleButtonClick)
                                  p->OnTitleButtonClick(campo);
                          }});
            }
        }
        for (QTabWidget *t : f.findChildren<QTabWidget *>())
            for (int i = 0; i < t->count(); ++i) {
                QPointer<QTabWidget> p(t);
                l.append({QStringLiteral("página %1 de %2").arg(i).arg(t->objectName()), [p, i] {
                              if (p && p->isTabEnabled(i))
                                  p->setCurrentIndex(i);
                          }});
            }
        // Radios last: a choice may change what the page shows.
        for (QRadioButton *b : f.findChildren<QRadioButton *>()) {
            if (enBuscador(b))
                continue;
            QPointer<QRadioButton> p(b);
            l.append({QStringLiteral("radio %1 \"%2\"").arg(b->parent() ? b->parent()->objectName() : QString(), b->text()),
                      [p, &f] {
                          if (p && p->isVisibleTo(&f) && p->isEnabled())
                              p->click();
                      }});
        }
        return l;
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        RegistrarInformes([this](const QString &clase, std::function<QWidget *(QWidget *)> crear) {
            // A report that is a dialog of its own, not a form on the frame, checks its rows itself
            // (its own test walks them).
            if (!DialogosPropios().contains(clase))
                formularios.insert(clase, std::move(crear));
        });
        // What each listing number opens and sets, as the main window's opener does it.
        for (const QString &clase : formularios.keys())
            TRegistroFormularios::Registrar(clase, FormularioRegistrado{[clase](QWidget *padre) -> QWidget * {
                                                                            auto *w = new QWidget(padre);
                                                                            w->setObjectName(clase);
                                                                            return w;
                                                                        },
                                                                        [this, clase](QWidget *, const AjustesFormulario &a) {
                                                                            m_ultimaApertura = {clase, a};
                                                                        }});
        {
            TFormPrincipalMirandel principal;
            for (int numero : TFormPrincipalMirandel::ListadosDespacho())
                for (int parametro9 : {0, 1}) {
                    if (parametro9 && numero != 36)
                        continue;
                    m_ultimaApertura = {};
                    ParametrosInicio p;
                    p.Parametro9 = parametro9;
                    if (numero == 48 || numero == 80)
                        continue; // a dialog of its own; the listings' maintenance
                    principal.DespacharListado(numero, p);
                    if (!m_ultimaApertura.clase.isEmpty()) {
                        const QString nombre = parametro9 ? QStringLiteral("%1/%2").arg(numero).arg(parametro9)
                                                          : QString::number(numero);
                        aperturas.insert(nombre, m_ultimaApertura);
                        // The next opening of the class makes a new form and sets it again.
                        TRegistroFormularios::Instancia(m_ultimaApertura.clase) = nullptr;
                    }
                }
        }
        TRegistroFormularios::Vaciar();
        if (aperturas.size() < 55)
            qFatal("only %d listing numbers open a report form", int(aperturas.size()));
        pasosinforme::EjecutarMenu = [this](QMenu &m) { responderMenu(m); };
        MenuTitulo::Mostrar = [this](QMenu &m) { responderMenu(m); };
        data::setExecuteHook([this](QObject &origen) {
            if (!contando || enBuscador(&origen))
                return;
            // The currency pair reads the rates and decimals of the currencies: nothing of the selection.
            if (auto *q = qobject_cast<data::IBQuery *>(&origen);
                q && q->sql().join(u' ').contains(QRegularExpression(QStringLiteral("\\bfrom\\s+(MONEDAS|CAMBIODIVISAS)\\b"),
                                                                     QRegularExpression::CaseInsensitiveOption)))
                return;
            QStringList camino;
            for (QObject *o = &origen; o; o = o->parent())
                camino << QStringLiteral("%1(%2)").arg(o->objectName(), QLatin1String(o->metaObject()->className()));
            sentencias << camino.join(QStringLiteral(" < "));
        });
        // Any dialog or menu an action opens is closed as soon as it shows, as a user who cancels;
        // or, while the walk chooses, the dialog's OK is pressed (once: a dialog its OK kept open
        // is closed then).
        connect(&cerrarDialogos, &QTimer::timeout, this, [this] {
            if (QWidget *w = QApplication::activePopupWidget()) {
                if (auto *m = qobject_cast<QMenu *>(w))
                    responderMenu(*m);
                w->close();
            }
            QWidget *w = QApplication::activeModalWidget();
            if (!w)
                return;
            dialogoVisto = true;
            auto *d = qobject_cast<QDialog *>(w);
            if (eleccion < 0 || !d || aceptado == d) {
                w->close();
                return;
            }
            aceptado = d;
            pulsarAceptar(*d);
        });
        cerrarDialogos.start(20);
    }
    void cleanup() { e.liberar(); }
    void cleanupTestCase()
    {
        data::setExecuteHook({});
        pasosinforme::EjecutarMenu = {};
        MenuTitulo::Mostrar = {};
    }

    void formularios_data()
    {
        QTest::addColumn<QString>("listado");
        for (auto it = aperturas.cbegin(); it != aperturas.cend(); ++it)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(it.key(), it.value().clase))) << it.key();
    }

    // Every from/to pair of the page is a row of the check; each row reversed (and a code longer
    // than its column) is refused by every action with "Selección no válida" naming the row, runs
    // no statement and opens no print dialog. An action that puts the selection right again (a
    // reset of the criteria) may run.
    void ningunaSentenciaSobreUnaSeleccionRechazada_data()
    {
        QTest::addColumn<QString>("listado");
        QTest::addColumn<bool>("ejecutadoAntes");
        for (auto it = aperturas.cbegin(); it != aperturas.cend(); ++it)
            for (bool antes : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2%3").arg(it.key(), it.value().clase,
                                                                   antes ? QStringLiteral(" tras ejecutar") : QString())))
                    << it.key() << antes;
    }
    void ningunaSentenciaSobreUnaSeleccionRechazada()
    {
        QFETCH(QString, listado);
        // After a run the result page's own actions (its print, its re-run, its writes) are
        // enabled and hold the rows of that run: none of them may act once the selection changed
        // to one the check refuses.
        QFETCH(bool, ejecutadoAntes);
        TFormInforme *f = &abrir(listado);
        QVERIFY2(f->ErrorSeleccion().isEmpty(), qPrintable(f->ErrorSeleccion()));
        for (const auto &[desde, hasta] : paresDeLaPagina(*f))
            QVERIFY2(conocida(*f, desde, hasta),
                     qPrintable(QStringLiteral("%1/%2 not known to the check").arg(desde->objectName(), hasta->objectName())));

        const qsizetype filas = fallos(*f).size();
        if (filas == 0)
            return;
        if (ejecutadoAntes)
            ejecutar(*f);
        // Each action meets one wrong row, the rows taken in turn (the next the page can show
        // when one cannot be made wrong as the page stands): every action and every row are
        // walked without the product of the two.
        QList<Accion> lista = acciones(*f);
        for (qsizetype a = 0; a < lista.size(); ++a) {
            restablecer(*f);
            if (!f->ErrorSeleccion().isEmpty()) {
                e.liberar();
                f = &abrir(listado);
                if (ejecutadoAntes)
                    ejecutar(*f);
                lista = acciones(*f);
                if (a >= lista.size())
                    break;
            }
            std::optional<Fallo> fallo;
            const QList<Fallo> todos = fallos(*f);
            for (qsizetype i = 0; i < todos.size() && !fallo; ++i) {
                const Fallo &candidato = todos.at((a + i) % todos.size());
                if (candidato.aplicar())
                    fallo = candidato;
                else
                    restablecer(*f);
            }
            if (!fallo)
                continue;
            const Accion &accion = lista.at(a);
            // Cancelled first; then, when it opened a menu or a dialog, once per menu item chosen
            // (a dialog: its OK).
            qsizetype elecciones = 0;
            for (eleccion = -1; eleccion < elecciones; ++eleccion) {
                if (!fallo->aplicar())
                    break;
                const QString error = f->ErrorSeleccion();
                QVERIFY2(error.contains(fallo->titulo), qPrintable(fallo->nombre + QStringLiteral(": ") + error));
                e.modulos.grabador->mensajes.clear();
                e.impresiones.clear();
                sentencias.clear();
                itemsMenu = 0;
                dialogoVisto = false;
                aceptado = nullptr;
                contando = true;
                accion.hacer();
                QCoreApplication::processEvents();
                contando = false;
                if (eleccion < 0)
                    elecciones = qMax(itemsMenu, qsizetype(dialogoVisto ? 1 : 0));
                const QString donde = QStringLiteral("%1, %2%3").arg(fallo->nombre, accion.nombre,
                                                                      eleccion < 0 ? QString()
                                                                                   : QStringLiteral(" (elección %1)").arg(eleccion));
                if (!sentencias.isEmpty() && f->ErrorSeleccion().isEmpty())
                    continue; // the action put the selection right before it ran
                QVERIFY2(sentencias.isEmpty(), qPrintable(donde + QStringLiteral(" ran ") + sentencias.join(u',')));
                QVERIFY2(e.impresiones.isEmpty(), qPrintable(donde + QStringLiteral(" opened the print dialog")));
                for (const auto &m : e.modulos.grabador->mensajes)
                    if (m.titulo == QStringLiteral("Selección no válida"))
                        QVERIFY2(m.texto.contains(fallo->titulo), qPrintable(donde + QStringLiteral(": ") + m.texto));
            }
            eleccion = -1;
        }
        // The run buttons themselves say why they refuse, for every wrong row, on the form as it
        // opens (the actions above may have left a choice the run asks for first).
        e.liberar();
        f = &abrir(listado);
        for (qsizetype k = 0; k < filas; ++k) {
            restablecer(*f);
            if (!f->ErrorSeleccion().isEmpty()) {
                e.liberar();
                f = &abrir(listado);
            }
            const Fallo fallo = fallos(*f).at(k);
            for (QAbstractButton *b : f->findChildren<QAbstractButton *>()) {
                const QString texto = b->text().trimmed();
                if (texto.compare(QStringLiteral("OBTENER EL LISTADO"), Qt::CaseInsensitive) != 0
                    || !b->isVisibleTo(f) || !fallo.aplicar())
                    continue;
                e.modulos.grabador->mensajes.clear();
                e.impresiones.clear();
                sentencias.clear();
                contando = true;
                b->click();
                contando = false;
                const QString donde = fallo.nombre + QStringLiteral(": ") + b->objectName();
                QVERIFY2(sentencias.isEmpty() && e.impresiones.isEmpty(), qPrintable(donde + QStringLiteral(" ran")));
                // A form that asks for a choice of its own first (a warehouse) says that instead.
                QVERIFY2(!e.modulos.grabador->mensajes.isEmpty(), qPrintable(donde + QStringLiteral(" said nothing")));
                const auto &m = e.modulos.grabador->mensajes.last();
                QVERIFY2(m.titulo != QStringLiteral("Selección no válida") || m.texto.contains(fallo.titulo),
                         qPrintable(donde + QStringLiteral(": ") + m.texto));
            }
        }
    }

    // With its "all" box ticked, a range's ends are not in the selection record the print receives,
    // whatever days its pickers show (the periods left empty, as the stock layouts expect).
    void loNoAplicadoNoSeImprime_data() { formularios_data(); }
    void loNoAplicadoNoSeImprime()
    {
        QFETCH(QString, listado);
        TFormInforme &f = abrir(listado);
        QList<QPair<QDate, QDate>> dias;
        int i = 0;
        for (const auto &d : f.FilasFechas())
            if (d->Todas && d->Todas->isChecked() && !d->aplicado) {
                d->Desde->setDate(QDate(2001, 2, 3).addDays(i));
                d->Hasta->setDate(QDate(2001, 3, 4).addDays(i++));
                dias.append({d->Desde->date(), d->Hasta->date()});
            }
        QVERIFY(f.ErrorSeleccion().isEmpty());
        e.impresiones.clear();
        for (QAbstractButton *b : f.findChildren<QAbstractButton *>())
            if (b->text().trimmed().compare(QStringLiteral("OBTENER EL LISTADO"), Qt::CaseInsensitive) == 0
                && b->isVisibleTo(&f)) {
                b->click();
                break;
            }
        if (e.impresiones.isEmpty())
            f.ImprimirListado();
        if (e.impresiones.isEmpty())
            QSKIP("the form prints nothing in this mode");
        const QVariantMap registro = e.impresiones.last().Seleccion;
        static const char *const periodos[][2] = {{"FechaDesde", "FechaHasta"},
                                                  {"FechaEntregaDesde", "FechaEntregaHasta"},
                                                  {"FechasPreparacionCargaDesde", "FechasPreparacionCargaHasta"}};
        for (const auto &[desde, hasta] : periodos) {
            const QPair<QDate, QDate> impreso{registro.value(QLatin1String(desde)).toDateTime().date(),
                                              registro.value(QLatin1String(hasta)).toDateTime().date()};
            QVERIFY2(!dias.contains(impreso),
                     qPrintable(QStringLiteral("%1 prints %2 of a range not applied")
                                    .arg(QLatin1String(desde), impreso.first.toString(Qt::ISODate))));
        }
        for (const auto &r : f.FilasRango())
            if (!r->Aplicado())
                for (const QString &campo : CamposRegistroRango(*r->def)) {
                    const QVariant v = registro.value(campo);
                    // Empty, or the words the procedure listings print for a range not applied.
                    QVERIFY2(v.isNull() || v.toString().isEmpty() || v.toString() == QStringLiteral("0")
                                 || v.toString() == QStringLiteral("Primero") || v.toString() == QStringLiteral("Ultimo"),
                             qPrintable(campo + QStringLiteral(" = ") + v.toString()));
                }
    }
};

QTEST_MAIN(tst_SeleccionInformes)
#include "tst_seleccioninformes.moc"
