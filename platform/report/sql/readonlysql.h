#pragma once

#include <QString>

#include <functional>

namespace report {

//! What in a layout's query could change the database although the query runs in a read-only
//! transaction: generators (GEN_ID, NEXT VALUE FOR) live outside every transaction, an EXECUTE
//! BLOCK runs code of its own, and a stored procedure, a stored function or a package may do
//! any of it. The text is read as the
//! server reads it: comments, string literals (also Q'…' ones and, in dialect 1, double-quoted
//! ones) and spacing do not hide or invent a word; letters count without regard to case.
//!
//! Returns what is refused, as the message names it ("GEN_ID", "NEXT VALUE FOR",
//! "EXECUTE BLOCK", what `routine` says of a name, or "un comentario o un texto sin cerrar");
//! empty when the query may run. `routine` is asked once for every name the query uses (upper
//! case for a bare name, as written for a quoted one) and answers how the message names the
//! routine of that name ("el procedimiento X", "la función X", "el paquete X"), or nothing when
//! the name is no routine the query may not call.
QString refusedInQuery(const QString &sql, int dialect, const std::function<QString(const QString &)> &routine);

} // namespace report
