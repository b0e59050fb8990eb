#pragma once

#include <QString>

#include <functional>
#include <tuple>
#include <utility>

class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QVBoxLayout;
class QWidget;

//! The end of a statistics form's ranges: the note `nota` under them ("LabelNota", across the four
//! columns; none when empty), the grid closed on its last row and put into the page's body.
//! Answers the column the form fills with its options.
QVBoxLayout *CerrarRangos(QWidget *pagina, QGridLayout *g, int &fila, QHBoxLayout *cuerpo, QWidget *rangos,
                          const QString &nota = {});

//! "Consolidar Empresas" may stay ticked: the box is unticked, or the access level `nivel` lets
//! the user consolidate. Otherwise the refusal shows, the box is unticked and the answer is false.
bool ConsolidacionPermitida(QCheckBox &casilla, const std::function<int()> &nivel);

//! The row " Consolidar Empresas" of the options: the button that explains it (`ayuda`) and the
//! box, which a click leaves ticked only as `ConsolidacionPermitida` says (`nivel` asked at each
//! click).
std::pair<QPushButton *, QCheckBox *> FilaConsolidar(QWidget *pagina, QBoxLayout *destino, const char *nombreBoton,
                                                     const QString &titulo, const char *nombreCasilla,
                                                     std::function<int()> nivel, const QString &ayuda);

//! A run of a statistic by months (`ejecutar`) whose fold counts in `omitidas` the statistics rows it
//! skipped for a month outside 1 to 12: the count starts at zero, and when rows were skipped the
//! log says how many under the report's name `informe` and the user is told. Answers the run's.
bool EjecutarContandoOmitidas(int &omitidas, const char *informe, const std::function<bool()> &ejecutar);

//! The row "Regenerar Estadísticas" of the options: the button that explains it (`ayuda`), the box,
//! and the menu of years ("PopupMenuRegenerar") the ticked box opens; the year chosen runs
//! `regenerar`.
std::tuple<QPushButton *, QCheckBox *, QMenu *> FilaRegenerar(QWidget *form, QWidget *pagina, QBoxLayout *destino,
                                                              const char *nombreBoton, const QString &titulo,
                                                              const char *nombreCasilla,
                                                              std::function<QString()> ayuda,
                                                              std::function<void(int anio)> regenerar);
