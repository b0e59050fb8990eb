#pragma once

#include <QString>

namespace data { class DataSet; }

//! Which character replacements a dataset applies to the values of its XML data packet.
enum class ReemplazosXml {
    Consulta, //!< the query's: accents, "ñ", "ª", "º", "Ç" and the double quote to plain letters
    Tabla,    //!< the editable dataset's and memory table's: "ª", "º", "Ç" as character
              //!< references, umlauts to plain vowels, line breaks to blanks
};

//! Writes every record of the dataset to `fichero` as an XML data packet (replacing the
//! file). Values are escaped so that any text keeps the packet well formed; the document
//! is UTF-8 and says so. The dataset's current record is kept.
void GuardarXMLDataSet(data::DataSet &dataSet, const QString &fichero, ReemplazosXml reemplazos);
