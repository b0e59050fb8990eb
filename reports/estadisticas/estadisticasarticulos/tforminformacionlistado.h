#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

//! "Procesando datos de la estadística": the small window, kept on top and not modal, in which a
//! statistic that builds its lines in several steps shows where it is. Each step ends the one
//! before (its line back to regular type, greyed and ticked) and starts its own (enabled and
//! bold); then the window repaints and the event loop takes a turn, so this window and the
//! preview behind it stay responsive. Closing it only hides it: the build goes on.
class TFormInformacionListado : public QWidget
{
    Q_OBJECT
public:
    explicit TFormInformacionListado(QWidget *parent = nullptr);
    ~TFormInformacionListado() override;

    QLabel *LabelVentas, *LabelCompras, *LabelStocks, *LabelLineas, *LabelAcumuladosFamilia,
        *LabelAcumuladosGenerales, *LabelGenerandoInforme, *LabelInformacion;
    QCheckBox *CBVentas, *CBCompras, *CBStocks, *CBLineas, *CBAcumuladosFamilia, *CBAcumuladosGenerales;

    //! Step 1 to 7: 1 sales, 2 purchases, 3 stock, 4 the report's lines, 5 the family totals,
    //! 6 the general totals, 7 the listing itself. Any other number changes nothing.
    void ActualizarInformacion(int NumeroPaso);
    //! Told of every step once the window shows it (tests record the steps through it).
    static std::function<void(TFormInformacionListado &, int)> AlActualizar;

protected:
    void closeEvent(QCloseEvent *event) override;
};

//! The progress window of the build in course, while it exists.
extern QPointer<TFormInformacionListado> FormInformacionListado;
