/*
 * Edits a page setup through a form: the constructor copies the given values into the widgets, and
 * pageSetup() builds a new value from them. The setup passed in is never modified, so the caller
 * reads pageSetup() once the dialog is accepted. The paper list controls the width and length
 * boxes, which are filled in and locked for a size that setPaper() knows and open for typing
 * otherwise.
 */
#include "platform/report/designer/pagesetupdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace report::designer {

PageSetupDialog::PageSetupDialog(const PageSetup &page, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Preparar página"));
    auto *form = new QFormLayout(this);
    // Range and decimals are set before the value because the spin box clamps and rounds what it
    // is given. With Qt's default maximum of 99.99, a width of 297 would be cut short.
    auto mm = [this](double v, double max) {
        auto *s = new QDoubleSpinBox(this);
        s->setRange(0, max);
        s->setDecimals(1);
        s->setSuffix(QStringLiteral(" mm"));
        s->setValue(v);
        return s;
    };
    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("papel"));
    m_paper->addItems({QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("A5"), QStringLiteral("Letter"),
                       QStringLiteral("Legal"), QStringLiteral("Custom")});
    m_paper->setCurrentText(page.paper);
    m_width = mm(page.paperWidth, 2000);
    m_length = mm(page.paperLength, 2000);
    m_orientation = new QComboBox(this);
    m_orientation->setObjectName(QStringLiteral("orientacion"));
    m_orientation->addItems({QStringLiteral("Vertical"), QStringLiteral("Horizontal")});
    // Index 1 stands for landscape here and in pageSetup(), so the two entries must keep their
    // order whatever their text.
    m_orientation->setCurrentIndex(page.orientation == Orientation::Landscape ? 1 : 0);
    m_left = mm(page.leftMargin, 500);
    m_top = mm(page.topMargin, 500);
    m_right = mm(page.rightMargin, 500);
    m_bottom = mm(page.bottomMargin, 500);
    m_columns = new QSpinBox(this);
    m_columns->setRange(1, 20);
    m_columns->setValue(page.columns);
    m_columnSpace = mm(page.columnSpace, 500);
    form->addRow(QStringLiteral("Papel:"), m_paper);
    form->addRow(QStringLiteral("Ancho:"), m_width);
    form->addRow(QStringLiteral("Largo:"), m_length);
    form->addRow(QStringLiteral("Orientación:"), m_orientation);
    form->addRow(QStringLiteral("Margen izquierdo:"), m_left);
    form->addRow(QStringLiteral("Margen superior:"), m_top);
    form->addRow(QStringLiteral("Margen derecho:"), m_right);
    form->addRow(QStringLiteral("Margen inferior:"), m_bottom);
    form->addRow(QStringLiteral("Columnas:"), m_columns);
    form->addRow(QStringLiteral("Separación de columnas:"), m_columnSpace);
    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("copias"));
    m_copies->setRange(1, 999);
    // A stored count outside the range is pulled into it, so 0 copies shows as 1.
    m_copies->setValue(qBound(1, page.copies, 999));
    m_bin = new QComboBox(this);
    m_bin->setObjectName(QStringLiteral("bandeja"));
    // The shown text is only a label; the name kept in the layout travels as the entry's data, and
    // that is what gets looked up and read back.
    for (const auto &[name, shown] : outputBins())
        m_bin->addItem(shown, name);
    if (m_bin->findData(page.outputBin) < 0)
        m_bin->addItem(page.outputBin, page.outputBin);  // a bin this list does not know stays as it was
    // This finds an entry in every case, since an unlisted bin has just been added.
    m_bin->setCurrentIndex(m_bin->findData(page.outputBin));
    m_duplex = new QComboBox(this);
    m_duplex->setObjectName(QStringLiteral("dobleCara"));
    m_duplex->addItems({QStringLiteral("No"), QStringLiteral("Sí")});
    m_duplex->setCurrentIndex(page.duplex ? 1 : 0);
    form->addRow(QStringLiteral("Copias:"), m_copies);
    form->addRow(QStringLiteral("Bandeja de salida:"), m_bin);
    form->addRow(QStringLiteral("Doble cara:"), m_duplex);
    // Asks a scratch PageSetup whether it knows the chosen paper. If it does, its size replaces
    // the one in the boxes; if not, the boxes keep their last values as a starting point for
    // typing.
    auto syncPaper = [this] {
        PageSetup p;
        const bool known = p.setPaper(m_paper->currentText());
        if (known) {
            m_width->setValue(p.paperWidth);
            m_length->setValue(p.paperLength);
        }
        m_width->setEnabled(!known);
        m_length->setEnabled(!known);
    };
    // Connected only after the paper has been set above, so opening the dialog does not overwrite
    // the stored width and length with standard ones.
    connect(m_paper, &QComboBox::currentTextChanged, this, syncPaper);
    // syncPaper has not run yet at this point, so the initial locking of the size boxes is done
    // here.
    m_width->setEnabled(m_paper->currentText() == QLatin1String("Custom"));
    m_length->setEnabled(m_paper->currentText() == QLatin1String("Custom"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    // Accepting only closes the dialog with its result code; the values stay in the widgets for
    // pageSetup() to collect.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

PageSetup PageSetupDialog::pageSetup() const
{
    // Starts from a default PageSetup, not from the one given to the constructor, so the result
    // holds just what is set below.
    PageSetup p;
    // A known paper brings its own size. For any other, the name and both typed measures are
    // stored here: Custom with 100 and 150 gives a page 100 mm wide and 150 mm long.
    if (!p.setPaper(m_paper->currentText())) {
        p.paper = m_paper->currentText();
        p.paperWidth = m_width->value();
        p.paperLength = m_length->value();
    }
    p.orientation = m_orientation->currentIndex() == 1 ? Orientation::Landscape : Orientation::Portrait;
    p.leftMargin = m_left->value();
    p.topMargin = m_top->value();
    p.rightMargin = m_right->value();
    p.bottomMargin = m_bottom->value();
    p.columns = m_columns->value();
    p.columnSpace = m_columnSpace->value();
    p.copies = m_copies->value();
    // Takes the stored name, not the label: choosing "Superior" returns "Upper".
    p.outputBin = m_bin->currentData().toString();
    p.duplex = m_duplex->currentIndex() == 1;
    return p;
}

QList<QPair<QString, QString>> PageSetupDialog::outputBins()
{
    // The first text of each pair is matched against saved layouts, so changing it would make a
    // saved bin show up as an extra, unlisted entry. The second can be reworded freely. The order
    // here is the order in the list box.
    return {{QStringLiteral("Auto"), QStringLiteral("Auto")},
            {QStringLiteral("Upper"), QStringLiteral("Superior")},
            {QStringLiteral("Lower"), QStringLiteral("Inferior")},
            {QStringLiteral("Middle"), QStringLiteral("Central")},
            {QStringLiteral("Manual"), QStringLiteral("Manual")},
            {QStringLiteral("Envelope"), QStringLiteral("Sobres")},
            {QStringLiteral("EnvManual"), QStringLiteral("Sobres manual")},
            {QStringLiteral("Tractor"), QStringLiteral("Tractor")},
            {QStringLiteral("SmallFormat"), QStringLiteral("Formato pequeño")},
            {QStringLiteral("LargeFormat"), QStringLiteral("Formato grande")},
            {QStringLiteral("LargeCapacity"), QStringLiteral("Gran capacidad")},
            {QStringLiteral("Cassette"), QStringLiteral("Cassette")}};
}

} // namespace report::designer
