#pragma once

#include "platform/report/model/datasetregistry.h"

namespace fb {
class Attachment;
}

namespace report {

//! Opens a layout's own query on the session's attachment: a read-only transaction of its own,
//! SELECT statements only, every parameter bound by name, all rows fetched before it ends.
//! Errors come back with the server's own message.
class FirebirdQueryFactory : public QueryDataSetFactory
{
public:
    explicit FirebirdQueryFactory(fb::Attachment &attachment);

    std::unique_ptr<DataSet> open(const LayoutQuery &query, const QList<QPair<QString, QVariant>> &parameters,
                                  QString *error) override;

    //! The message a statement other than a SELECT is refused with.
    static QString onlySelectMessage();

private:
    fb::Attachment &m_attachment;
};

} // namespace report
