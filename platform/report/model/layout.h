#pragma once

#include "platform/report/model/band.h"
#include "platform/report/model/layoutquery.h"
#include "platform/report/model/objecttextreader.h"
#include "platform/report/model/pagesetup.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace report {

//! A report layout: page, font, bands with their items and the layout's own queries.
//! Its text form is our object text (root class TMRReport), Windows-1252 in files and blobs.
class Layout
{
public:
    static QString rootClassName() { return QStringLiteral("TMRReport"); }

    QString name = QStringLiteral("Informe");
    QString title;
    QString masterDataSet;              //!< drives the detail band unless the caller gives another
    PageSetup page;
    FontSpec font;
    bool printIfEmpty = true;           //!< title, headers and summary also without master rows
    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;
    QList<Band> bands;
    QList<LayoutQuery> queries;

    //! Reads a layout; a text that is not ours (or whose root is not our report) is refused with a message.
    bool read(const QByteArray &bytes, ReadError *error = nullptr);
    bool readText(const QString &text, ReadError *error = nullptr);
    bool load(const QString &fileName, ReadError *error = nullptr);

    QByteArray write() const;           //!< Windows-1252 bytes
    QString writeText() const;
    bool save(const QString &fileName, QString *error = nullptr) const;

    ObjectNode toNode() const;
    bool fromNode(const ObjectNode &root, ReadError *error = nullptr);

    Band *band(const QString &bandName);
    const Band *band(const QString &bandName) const;
    QStringList dataSetNames() const;   //!< every dataset the layout reads, in first-use order

    //! What the last read met and keeps without using: bands of a type this version does not know
    //! (they are written back as they were, and not printed). One message per band.
    const QStringList &readWarnings() const { return m_warnings; }
    //! Parses every expression the layout holds (expression controls, print conditions, group
    //! expressions): an unknown function, a wrong number of arguments or a malformed text gives
    //! false and a message naming the element.
    bool checkExpressions(QString *error = nullptr) const;

    QString lineEnding = QStringLiteral("\n");

    //! Every property of the report itself (paper, margins, font ...).
    static std::span<const PropertyDescriptor<Layout>> properties();
    PropertyContext context() const { return PropertyContext{&font}; }

private:
    ObjectNode m_source;  //!< the root as read: property order and spelling, objects that are not ours
    QStringList m_warnings;
};

} // namespace report
