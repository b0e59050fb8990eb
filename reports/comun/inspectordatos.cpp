/*
 * Builds a captioned box of value labels and later fills it from a dataset's current row. The two
 * functions share no state but the label names, so both must be given the same field names.
 */
#include "reports/comun/inspectordatos.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

QGroupBox *CrearInspector(QWidget *padre, const char *nombre, const QString &titulo, const FilasInspector &filas)
{
    auto *caja = new QGroupBox(titulo, padre);
    caja->setObjectName(QLatin1String(nombre));
    auto *fl = new QFormLayout(caja);
    for (const auto &[caption, campo] : filas) {
        auto *valor = new QLabel(caja);
        // The field name is the key by which RellenarInspector finds this label again.
        valor->setObjectName(campo);
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        valor->setWordWrap(true);
        fl->addRow(caption, valor);
    }
    return caja;
}

void RellenarInspector(QGroupBox &inspector, const FilasInspector &filas, data::DataSet *datos)
{
    const bool fila = datos && datos->isActive() && !datos->isEmpty();
    for (const auto &[caption, campo] : filas) {
        auto *valor = inspector.findChild<QLabel *>(campo);
        data::Field *f = fila ? datos->findField(campo) : nullptr;
        // A field the dataset lacks blanks its label, so no value of an earlier row remains.
        if (valor)
            valor->setText(f ? f->asString() : QString());
    }
}
