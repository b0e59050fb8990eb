#pragma once

#include <QString>

namespace report::designer {

//! How the program sets up its two designers: listings and document layouts.
struct DesignerSettings {
    QString caption;
    bool editSql = true;              //!< "Consultas": the user may add and change the layout's queries
    bool newCalculatedFields = true;  //!< the user may add expression (calculated) controls
    bool sortedFieldList = true;      //!< field lists come sorted by name
    QString defaultSuffix = QStringLiteral("QR2");
    QString fileFilter = QStringLiteral("Reports (*.QR2)");
    //! Where the company logo is read from (an offered dataset and its picture field); empty: no logo to insert.
    QString logoDataSet;
    QString logoField;

    //! The listings designer: caption "Edición Listado".
    static DesignerSettings listings()
    {
        DesignerSettings s;
        s.caption = QStringLiteral("Edición Listado");
        return s;
    }
    //! The document-layout designer: caption "Edición Formulario".
    static DesignerSettings forms()
    {
        DesignerSettings s;
        s.caption = QStringLiteral("Edición Formulario");
        return s;
    }
};

} // namespace report::designer
