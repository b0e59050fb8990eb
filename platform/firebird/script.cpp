/*
 * Cuts an isql-style script into statements and runs them one after another. splitScript() gathers
 * text up to the current terminator, and its flush step decides whether that text changes the
 * terminator, is a client command to drop, or is a statement to keep. runScript() gives each kept
 * statement a transaction of its own, so those before a failing one stay committed and those after
 * it are not run.
 */
#include "platform/firebird/script.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QRegularExpression>

namespace fb {
namespace {

// Commands isql understands that are not SQL the engine runs.
bool isClientCommand(const QString &statement)
{
    // COMMIT and ROLLBACK (with or without WORK), QUIT and EXIT must make up the whole statement;
    // the other commands match by their beginning, whatever follows.
    static const QRegularExpression re(
        QStringLiteral("^(SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|LIST|STATS|PLAN|COUNT|HEADING|WARNINGS|BAIL)"
                       "|COMMIT(\\s+WORK)?$|ROLLBACK(\\s+WORK)?$|CONNECT\\s|CREATE\\s+DATABASE\\s|INPUT\\s|QUIT$|EXIT$)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).hasMatch();
}

} // namespace

QStringList splitScript(const QString &script)
{
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto flush = [&] {
        const QString statement = current.trimmed();
        current.clear();
        if (statement.isEmpty())
            return;
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto m = setTerm.match(statement);
        if (m.hasMatch()) {
            // "SET TERM ^ ;" ends at the old terminator and makes ^ the new one; "SET TERM ; ^"
            // later puts the semicolon back.
            terminator = m.captured(1);
            return;
        }
        if (!isClientCommand(statement))
            out << statement;
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype end = qMin(j + 1, n);
            current += QStringView(script).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            qsizetype j = script.indexOf(QLatin1Char('\n'), i);
            // The newline is left for the next turn, so the words on both sides of the comment
            // stay apart.
            i = j < 0 ? n : j;
        } else if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            qsizetype j = script.indexOf(QStringLiteral("*/"), i + 2);
            // Comments inside a procedure body are kept; between statements they are dropped.
            const qsizetype end = j < 0 ? n : j + 2;
            if (!current.trimmed().isEmpty())
                current += QStringView(script).mid(i, end - i);
            i = end;
        } else if (QStringView(script).mid(i).startsWith(terminator)) {
            i += terminator.size();
            flush();
        } else {
            current += c;
            ++i;
        }
    }
    // The last statement may come without a terminator.
    flush();
    return out;
}

void runScript(Attachment &attachment, const QString &script)
{
    Transaction transaction(attachment, QStringLiteral("script"));
    for (const QString &statement : splitScript(script)) {
        transaction.start();
        try {
            Statement st(attachment);
            // Colons in a procedure body mark PSQL variables, not parameters to bind.
            st.setParameterParsing(false);
            st.prepare(transaction, statement);
            st.execute(transaction);
            st.unprepare();
            transaction.commit();
        } catch (const Error &e) {
            // The Statement is gone by now, since unwinding destroys it before the handler runs. A
            // failed commit can leave the transaction active.
            if (transaction.isActive())
                transaction.rollback();
            const QString firstLine = statement.section(QLatin1Char('\n'), 0, 0).left(120);
            throw Error(e.message() + QStringLiteral("\n[") + firstLine + QLatin1Char(']'), e.codes(),
                        e.sqlCode());
        }
    }
}

} // namespace fb
