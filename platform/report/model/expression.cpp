/*
 * Turns the text of a report expression into a tree of nodes and computes values from that tree.
 * The parser is a recursive descent over the text; once it succeeds, the field and aggregate nodes
 * are listed, so that bind can give the fields their slots and accumulate can feed the aggregates
 * row by row. The order is parse, bind, accumulate for each row, evaluate, and resetAggregates
 * before a new set of rows. Running totals live inside the nodes, so evaluate only reads what
 * accumulate has left there.
 */
#include "platform/report/model/expression.h"

#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace report {

// Neg and Not take one operand and the other operators two; eval indexes the operands without
// checking, so the parser must build nodes in that shape.
enum class Op {
    Literal, Field, Add, Sub, Mul, Div, Neg, Eq, Ne, Lt, Le, Gt, Ge, And, Or, Not, Call, Aggregate
};

// One node of the parsed tree, owning its operands through args. The lists in Expression hold
// plain pointers to these nodes, so they are valid only as long as the tree they were collected
// from.
struct Expression::Node {
    Op op = Op::Literal;
    QVariant literal;
    QString name;      // function name (upper case) or field text
    FieldRef ref;
    // Stays -1 until bind sets it; a field without a slot evaluates to null.
    int slot = -1;
    int depth = 1;     // levels of the tree below and including this node
    std::vector<std::unique_ptr<Node>> args;
    // aggregate state
    double sum = 0;
    qint64 count = 0;
    // Invalid until the first non-null value arrives, which is how accumulate recognises that
    // value.
    QVariant min, max;
};

namespace {

using Node = Expression::Node;

bool isNumber(const QVariant &v)
{
    return Expression::isNumber(v);
}
bool isDate(const QVariant &v)
{
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}
// The numeric reading used by arithmetic. Null and text that is not a number count as 0, and a
// date counts as whole days: 2 January 1900 gives 3.
double toNum(const QVariant &v)
{
    if (isNumber(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (isDate(v))  // days since the Delphi epoch, so date arithmetic works as it did
        return double(QDate(1899, 12, 30).daysTo(v.toDate()));
    bool ok = false;
    double d = v.toString().toDouble(&ok);
    return ok ? d : 0;
}
// Dates count in days from the Delphi epoch, as the program's dates do, so a fraction is a time of day.
const QDateTime &epoch()
{
    static const QDateTime e(QDate(1899, 12, 30), QTime(0, 0));
    return e;
}
// Reads a number as days since the epoch, so 1.5 becomes 31 December 1899 at 12:00. Text goes
// through Qt's own conversion, which yields an invalid date when it cannot be read.
QDateTime toDateTime(const QVariant &v)
{
    if (isDate(v))
        return v.toDateTime();
    if (isNumber(v))
        return epoch().addMSecs(qint64(std::llround(v.toDouble() * 86400000.0)));
    return v.toDateTime();
}
// The result is a date with time even when a plain date comes in, so a fraction of a day is kept.
QVariant addDays(const QVariant &date, double days)
{
    // The finite test is needed as well as the range, because NaN fails every comparison and would
    // slip past it. The range keeps the product in milliseconds, at most about 2.6e14, well inside
    // 64 bits for llround.
    if (!std::isfinite(days) || std::abs(days) > 3.0e6)
        return QVariant();  // beyond any calendar date
    return toDateTime(date).addMSecs(qint64(std::llround(days * 86400000.0)));
}
// Positive when the second argument is the later one; the result carries a fraction for the time
// of day.
double daysBetween(const QVariant &from, const QVariant &to)
{
    return double(toDateTime(from).msecsTo(toDateTime(to))) / 86400000.0;
}
// Text is true only as "true" in any case or as "1"; other text, dates and an invalid value are
// false.
bool toBool(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0;
    const QString s = v.toString();
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1");
}
// Floating-point numbers and dates follow the format settings, while whole numbers are written
// plainly by QVariant. An invalid value becomes empty text.
QString toStr(const QVariant &v, const text::FormatSettings &fs)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return text::floatToStr(v.toDouble(), fs);
    if (v.typeId() == QMetaType::QDate)
        return text::dateToStr(v.toDate(), fs);
    if (v.typeId() == QMetaType::QDateTime)
        return text::dateTimeToStr(v.toDateTime(), fs);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}
// Returns a negative, zero or positive result. Dates are compared as dates and numbers or booleans
// as numbers; a mixed pair falls through to a case-sensitive text comparison, so the number 10
// sorts before the text "9". Both the comparison operators and MIN/MAX rely on it.
int compare(const QVariant &a, const QVariant &b)
{
    if (isDate(a) && isDate(b)) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if ((isNumber(a) || a.typeId() == QMetaType::Bool) && (isNumber(b) || b.typeId() == QMetaType::Bool)) {
        const double x = toNum(a), y = toNum(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isNull() && b.isNull())
        return 0;
    return QString::compare(a.toString(), b.toString());
}

// A name listed here makes the parser build an Aggregate node instead of a Call. It must also
// stand in kFunctions, because the parser looks the name up there first.
const char *const kAggregates[] = {"SUM", "COUNT", "AVG", "MIN", "MAX"};

// Every function an expression may call, with the number of arguments it takes.
struct FunctionSpec {
    const char *name;
    int minArgs, maxArgs;
};
// Names are in upper case because the parser looks them up that way. A new function needs an entry
// here and a branch in call(), otherwise it parses but evaluates to null.
constexpr FunctionSpec kFunctions[] = {
    {"IF", 3, 3}, {"IIF", 3, 3}, {"PAGE", 0, 0}, {"PAGENUMBER", 0, 0}, {"PAGECOUNT", 0, 0}, {"DATE", 0, 0},
    {"TIME", 0, 0}, {"NOW", 0, 0}, {"TITLE", 0, 0}, {"UPPER", 1, 1}, {"LOWER", 1, 1}, {"TRIM", 1, 1},
    {"COPY", 2, 3}, {"SUBSTR", 2, 3}, {"LENGTH", 1, 1}, {"LEN", 1, 1}, {"STR", 1, 1}, {"TEXT", 1, 1},
    {"FORMATFLOAT", 2, 2}, {"FORMATNUMERIC", 2, 2}, {"FORMATDATE", 2, 2}, {"FORMATDATETIME", 2, 2},
    {"INT", 1, 1}, {"FRAC", 1, 1}, {"ABS", 1, 1}, {"ROUND", 1, 2}, {"ISNULL", 1, 1},
    {"SUM", 1, 1}, {"COUNT", 0, 1}, {"AVG", 1, 1}, {"MIN", 1, 1}, {"MAX", 1, 1},
};
// Expects the name already in upper case; null means that the function does not exist.
const FunctionSpec *functionSpec(const QString &upperName)
{
    for (const FunctionSpec &f : kFunctions) {
        if (upperName == QLatin1String(f.name))
            return &f;
    }
    return nullptr;
}

// Deeper expressions are refused: nobody writes them, and parsing and evaluating them recurse.
constexpr int kMaxNesting = 100;  // parentheses, calls, signs and NOTs inside each other
// A lone value has depth 1 and each chained operator adds one, so a sum with 499 plus signs
// reaches 500 and is accepted, while one more is refused.
constexpr int kMaxDepth = 500;    // levels of the parsed tree (a + b + c ... is one level per operator)

// Recursive descent with one method per precedence level, from loosest to tightest: OR, AND, NOT,
// comparison, + and -, * and /, sign, single value. A null result means failure, and each caller
// passes it up at once; the reason stays in error and errorPos.
class Parser
{
public:
    // Keeps a reference to the text, not a copy, so the text must outlive the parser.
    explicit Parser(const QString &t) : s(t) {}

    std::unique_ptr<Node> parseAll()
    {
        auto n = parseOr();
        if (!error.isEmpty())
            return nullptr;
        skip();
        // Text left after a complete expression is an error: "1 2" stops at the 2. A chained
        // comparison such as a < b < c also ends here, since parseCmp takes a single operator.
        if (n && pos < s.size())
            return fail(QStringLiteral("no se esperaba '%1'").arg(s.at(pos)));
        return n;
    }
    QString error;
    qsizetype errorPos = 0;

private:
    // Keeps the first error, which is the one nearest to the cause, and records the current
    // position. A caller that wants the message to point elsewhere moves pos before calling.
    std::unique_ptr<Node> fail(const QString &m)
    {
        if (error.isEmpty()) {
            error = m;
            errorPos = pos;
        }
        return nullptr;
    }
    void skip()
    {
        while (pos < s.size() && s.at(pos).isSpace())
            ++pos;
    }
    bool keyword(const char *kw)
    {
        skip();
        const qsizetype n = qsizetype(strlen(kw));
        if (s.mid(pos, n).compare(QLatin1String(kw), Qt::CaseInsensitive) != 0)
            return false;
        // Only a whole word counts, so a name like ORDER is not taken for OR followed by DER.
        if (pos + n < s.size() && (s.at(pos + n).isLetterOrNumber() || s.at(pos + n) == QLatin1Char('_')))
            return false;
        pos += n;
        return true;
    }
    // Matches a plain prefix with no look at what follows, so callers must try a longer symbol
    // before a shorter one that begins it.
    bool sym(const char *t)
    {
        skip();
        const qsizetype n = qsizetype(strlen(t));
        if (s.mid(pos, n) != QLatin1String(t))
            return false;
        pos += n;
        return true;
    }
    std::unique_ptr<Node> tooDeep(int limit = kMaxNesting)
    {
        return fail(QStringLiteral("anidada en más de %1 niveles").arg(limit));
    }
    // A node over its operands; refused when the tree grows deeper than the limit.
    std::unique_ptr<Node> wrap(std::unique_ptr<Node> n)
    {
        // The operands already carry their final depth, so one level of looking is enough. They
        // must not be null, which is why callers test each operand before building a node.
        for (const auto &a : n->args)
            n->depth = qMax(n->depth, a->depth + 1);
        if (n->depth > kMaxDepth)
            return tooDeep(kMaxDepth);
        return n;
    }
    // The order of the operands matters to eval for subtraction, division and the ordering
    // comparisons. A null result from the depth check ends the caller's loop, because it replaces
    // the left side.
    std::unique_ptr<Node> bin(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        auto n = std::make_unique<Node>();
        n->op = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return wrap(std::move(n));
    }
    // Counts the nesting of the recursive descent itself ("((((1))))" builds no deep tree).
    struct Level {
        // Raised and lowered by scope, so every early return restores the count. parseOr, NOT and
        // the minus sign use it, and each cycle of the recursion passes through one of them. The
        // outermost parseOr is level 1, so 99 nested parentheses reach 100 and the hundredth is
        // refused.
        explicit Level(Parser *p) : parser(p) { ++parser->level; }
        ~Level() { --parser->level; }
        bool tooDeep() const { return parser->level > kMaxNesting; }
        Parser *parser;
    };
    std::unique_ptr<Node> parseOr()
    {
        Level level(this);
        if (level.tooDeep())
            return tooDeep();
        auto l = parseAnd();
        // The loop folds to the left: a OR b OR c becomes (a OR b) OR c.
        while (l && keyword("OR")) {
            auto r = parseAnd();
            if (!r)
                return nullptr;
            l = bin(Op::Or, std::move(l), std::move(r));
        }
        return l;
    }
    std::unique_ptr<Node> parseAnd()
    {
        auto l = parseNot();
        while (l && keyword("AND")) {
            auto r = parseNot();
            if (!r)
                return nullptr;
            l = bin(Op::And, std::move(l), std::move(r));
        }
        return l;
    }
    // NOT binds looser than a comparison, so NOT a = b means NOT (a = b).
    std::unique_ptr<Node> parseNot()
    {
        if (keyword("NOT")) {
            Level level(this);
            if (level.tooDeep())
                return tooDeep();
            auto a = parseNot();
            if (!a)
                return nullptr;
            auto n = std::make_unique<Node>();
            n->op = Op::Not;
            n->args.push_back(std::move(a));
            return wrap(std::move(n));
        }
        return parseCmp();
    }
    std::unique_ptr<Node> parseCmp()
    {
        auto l = parseAdd();
        if (!l)
            return nullptr;
        // The two-character operators come first; otherwise "<=" would match as "<" and leave "="
        // where a value is expected.
        static const struct { const char *t; Op op; } ops[] = {
            {"<>", Op::Ne}, {"<=", Op::Le}, {">=", Op::Ge}, {"=", Op::Eq}, {"<", Op::Lt}, {">", Op::Gt}};
        for (const auto &o : ops) {
            if (sym(o.t)) {
                auto r = parseAdd();
                if (!r)
                    return nullptr;
                return bin(o.op, std::move(l), std::move(r));
            }
        }
        return l;
    }
    // Folding to the left gives subtraction its usual meaning: 10 - 3 - 2 is (10 - 3) - 2 = 5.
    std::unique_ptr<Node> parseAdd()
    {
        auto l = parseMul();
        while (l) {
            if (sym("+")) {
                auto r = parseMul();
                if (!r)
                    return nullptr;
                l = bin(Op::Add, std::move(l), std::move(r));
            } else if (sym("-")) {
                auto r = parseMul();
                if (!r)
                    return nullptr;
                l = bin(Op::Sub, std::move(l), std::move(r));
            } else {
                break;
            }
        }
        return l;
    }
    // Also folds to the left, so 12 / 3 * 2 is 8. Its operands come from parseUnary, which is what
    // allows 2 * -3.
    std::unique_ptr<Node> parseMul()
    {
        auto l = parseUnary();
        while (l) {
            if (sym("*")) {
                auto r = parseUnary();
                if (!r)
                    return nullptr;
                l = bin(Op::Mul, std::move(l), std::move(r));
            } else if (sym("/")) {
                auto r = parseUnary();
                if (!r)
                    return nullptr;
                l = bin(Op::Div, std::move(l), std::move(r));
            } else {
                break;
            }
        }
        return l;
    }
    std::unique_ptr<Node> parseUnary()
    {
        if (sym("-")) {
            Level level(this);
            if (level.tooDeep())
                return tooDeep();
            auto a = parseUnary();
            if (!a)
                return nullptr;
            auto n = std::make_unique<Node>();
            n->op = Op::Neg;
            n->args.push_back(std::move(a));
            return wrap(std::move(n));
        }
        return parsePrimary();
    }
    std::unique_ptr<Node> parsePrimary()
    {
        skip();
        // An empty or blank expression ends here too, so it is an error and not a null value.
        if (pos >= s.size())
            return fail(QStringLiteral("falta un valor al final"));
        const QChar c = s.at(pos);
        if (c == QLatin1Char('(')) {
            ++pos;
            // Parentheses leave no node of their own; they only decide how the tree is shaped.
            auto n = parseOr();
            if (!n)
                return nullptr;
            if (!sym(")"))
                return fail(QStringLiteral("se esperaba ')'"));
            return n;
        }
        if (c == QLatin1Char('\'')) {
            QString v;
            ++pos;
            for (;;) {
                if (pos >= s.size())
                    return fail(QStringLiteral("cadena sin terminar"));
                if (s.at(pos) == QLatin1Char('\'')) {
                    // A doubled quote inside a string stands for one quote: 'it''s' reads as it's.
                    if (pos + 1 < s.size() && s.at(pos + 1) == QLatin1Char('\'')) {
                        v += QLatin1Char('\'');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                v += s.at(pos++);
            }
            auto n = std::make_unique<Node>();
            n->literal = v;
            return n;
        }
        if (c.isDigit()) {
            qsizetype start = pos;
            // Takes any run of digits and points; a malformed one such as 1.2.3 is refused by the
            // conversion below.
            while (pos < s.size() && (s.at(pos).isDigit() || s.at(pos) == QLatin1Char('.')))
                ++pos;
            bool exponent = false;
            if (pos < s.size() && (s.at(pos) == QLatin1Char('e') || s.at(pos) == QLatin1Char('E'))) {
                qsizetype e = pos + 1;
                if (e < s.size() && (s.at(e) == QLatin1Char('+') || s.at(e) == QLatin1Char('-')))
                    ++e;
                // The exponent is taken only when a digit follows it. 2e3 reads as 2000, but in 2e
                // the number ends at the 2 and the leftover letter is then refused.
                if (e < s.size() && s.at(e).isDigit()) {
                    while (e < s.size() && s.at(e).isDigit())
                        ++e;
                    pos = e;
                    exponent = true;
                }
            }
            const QString t = s.mid(start, pos - start);
            auto n = std::make_unique<Node>();
            bool ok = false;
            // A point or an exponent makes the literal a double; otherwise it stays a 64-bit
            // integer, which lets eval add and subtract it exactly. A whole number above
            // 9223372036854775807 fails the conversion and is refused.
            if (exponent || t.contains(QLatin1Char('.'))) {
                const double d = t.toDouble(&ok);
                ok = ok && std::isfinite(d);
                n->literal = d;
            } else {
                n->literal = t.toLongLong(&ok);
            }
            if (!ok)
                return fail(QStringLiteral("número no válido"));
            return n;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype start = pos;
            // Points belong to the word, so dataset.field is read in one piece.
            while (pos < s.size() && (s.at(pos).isLetterOrNumber() || s.at(pos) == QLatin1Char('_') || s.at(pos) == QLatin1Char('.')))
                ++pos;
            const QString word = s.mid(start, pos - start);
            const QString upper = word.toUpper();
            if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
                auto n = std::make_unique<Node>();
                n->literal = upper == QLatin1String("TRUE");
                return n;
            }
            skip();
            // A word with a point is never a function name; it becomes a field, and the
            // parenthesis after it is then refused.
            if (pos < s.size() && s.at(pos) == QLatin1Char('(') && !word.contains(QLatin1Char('.'))) {
                const FunctionSpec *spec = functionSpec(upper);
                if (!spec) {
                    // Goes back to the start of the name so that the reported position is the name
                    // and not the parenthesis.
                    pos = start;
                    return fail(QStringLiteral("la función %1 no existe").arg(word));
                }
                ++pos;
                auto n = std::make_unique<Node>();
                n->op = Op::Call;
                n->name = upper;
                for (const char *a : kAggregates) {
                    if (upper == QLatin1String(a))
                        n->op = Op::Aggregate;
                }
                skip();
                // An empty pair of parentheses gives no arguments; after a comma, however, parseOr
                // demands a value.
                if (!sym(")")) {
                    for (;;) {
                        auto a = parseOr();
                        if (!a)
                            return nullptr;
                        n->args.push_back(std::move(a));
                        if (sym(")"))
                            break;
                        if (!sym(","))
                            return fail(QStringLiteral("se esperaba ',' o ')'"));
                    }
                }
                const int count = int(n->args.size());
                // Checking the count here lets call() take its arguments by position without
                // testing for missing ones, except the optional last one.
                if (count < spec->minArgs || count > spec->maxArgs) {
                    pos = start;
                    const QString wanted = spec->minArgs == spec->maxArgs
                                               ? QString::number(spec->minArgs)
                                               : QStringLiteral("de %1 a %2").arg(spec->minArgs).arg(spec->maxArgs);
                    return fail(QStringLiteral("número de argumentos incorrecto en %1: tiene %2, lleva %3").arg(upper).arg(count).arg(wanted));
                }
                return wrap(std::move(n));
            }
            auto n = std::make_unique<Node>();
            // These names work without parentheses and win over a master field of the same name;
            // such a field can still be reached through its dataset, since the word then contains
            // a point.
            static const char *const kNoArgs[] = {"PAGE", "PAGENUMBER", "PAGECOUNT", "DATE", "TIME", "NOW", "TITLE"};
            for (const char *f : kNoArgs) {
                if (upper == QLatin1String(f)) {
                    n->op = Op::Call;
                    n->name = upper;
                    return n;
                }
            }
            n->op = Op::Field;
            n->name = word;
            // Splits at the first point, so a.b.c is field b.c of dataset a. Without a point the
            // dataset stays empty, which means the master one.
            const qsizetype dot = word.indexOf(QLatin1Char('.'));
            if (dot >= 0) {
                n->ref.dataSet = word.left(dot);
                n->ref.field = word.mid(dot + 1);
            } else {
                n->ref.field = word;
            }
            return n;
        }
        return fail(QStringLiteral("no se esperaba '%1'").arg(c));
    }

    const QString &s;
    qsizetype pos = 0;
    int level = 0;
};

// Lists only the outermost aggregate of a nested pair, but fields at any depth, because bind has
// to give each of them a slot. The pointers do not own the nodes.
void collect(Node *n, QList<Node *> *aggregates, QList<Node *> *fields, bool inAggregate = false)
{
    if (n->op == Op::Aggregate && !inAggregate)
        aggregates->append(n);
    if (n->op == Op::Field)
        fields->append(n);
    for (auto &a : n->args)
        collect(a.get(), aggregates, fields, inAggregate || n->op == Op::Aggregate);
}

QVariant eval(const Node *n, const ExpressionContext &ctx);

// Evaluates the argument at the moment it is asked for, so an argument nobody asks for is never
// computed. A missing one is null.
QVariant arg(const Node *n, size_t i, const ExpressionContext &ctx)
{
    return i < n->args.size() ? eval(n->args[i].get(), ctx) : QVariant();
}

QVariant call(const Node *n, const ExpressionContext &ctx)
{
    const QString &f = n->name;
    const text::FormatSettings &fs = ctx.format();
    // Only the chosen branch is evaluated. An unknown condition is not true, so it selects the
    // third argument.
    if (f == QLatin1String("IF") || f == QLatin1String("IIF"))
        return toBool(arg(n, 0, ctx)) ? arg(n, 1, ctx) : arg(n, 2, ctx);
    if (f == QLatin1String("PAGE") || f == QLatin1String("PAGENUMBER"))
        return ctx.pageNumber();
    if (f == QLatin1String("PAGECOUNT"))
        return ctx.pageCount();
    // Midnight of the current day as a date value, so days can be added to it; TIME, in contrast,
    // gives text.
    if (f == QLatin1String("DATE"))
        return QDateTime(ctx.now().date(), QTime(0, 0));
    if (f == QLatin1String("TIME"))
        return text::timeToStr(ctx.now().time(), fs);
    if (f == QLatin1String("NOW"))
        return ctx.now();
    if (f == QLatin1String("TITLE"))
        return ctx.reportTitle();
    if (f == QLatin1String("UPPER"))
        return toStr(arg(n, 0, ctx), fs).toUpper();
    if (f == QLatin1String("LOWER"))
        return toStr(arg(n, 0, ctx), fs).toLower();
    if (f == QLatin1String("TRIM"))
        return toStr(arg(n, 0, ctx), fs).trimmed();
    if (f == QLatin1String("COPY") || f == QLatin1String("SUBSTR")) {
        const QString v = toStr(arg(n, 0, ctx), fs);
        // positions and lengths are kept within the text before they become whole numbers
        const auto within = [&v](double d) {
            // Clamping comes before the cast because converting an out-of-range double to an
            // integer is undefined. The upper bound is one past the length, which as a start
            // position yields empty text; NaN becomes -1, which does the same.
            return std::isnan(d) ? qsizetype(-1) : qsizetype(qBound(-1.0, std::trunc(d), double(v.size()) + 1));
        };
        // Positions count from 1: COPY('abcdef', 2, 3) starts at index 1 and gives bcd. A start of
        // 0 or less becomes negative and yields empty text.
        const qsizetype start = within(toNum(arg(n, 1, ctx))) - 1;
        const qsizetype len = n->args.size() > 2 ? within(toNum(arg(n, 2, ctx))) : v.size();
        return start < 0 || len < 0 ? QString() : v.mid(start, len);
    }
    if (f == QLatin1String("LENGTH") || f == QLatin1String("LEN"))
        return qint64(toStr(arg(n, 0, ctx), fs).size());
    if (f == QLatin1String("STR"))
        return toStr(arg(n, 0, ctx), fs);
    if (f == QLatin1String("TEXT")) {  // the display text of a field
        // Only a bound field standing alone has a display text; a compound argument such as a sum
        // is written like STR.
        if (!n->args.empty() && n->args[0]->op == Op::Field && n->args[0]->slot >= 0)
            return ctx.fieldText(n->args[0]->slot);
        return toStr(arg(n, 0, ctx), fs);
    }
    // The mask is the first argument and the value the second, here and in the date formats.
    if (f == QLatin1String("FORMATFLOAT") || f == QLatin1String("FORMATNUMERIC"))
        return text::formatFloat(toStr(arg(n, 0, ctx), fs), toNum(arg(n, 1, ctx)), fs);
    if (f == QLatin1String("FORMATDATE") || f == QLatin1String("FORMATDATETIME"))
        return text::formatDateTime(toStr(arg(n, 0, ctx), fs), toDateTime(arg(n, 1, ctx)), fs);
    // Cuts towards zero, so INT(-2.7) is -2 and FRAC(-2.7) is about -0.7; the two parts add up to
    // the value again.
    if (f == QLatin1String("INT"))
        return std::trunc(toNum(arg(n, 0, ctx)));
    if (f == QLatin1String("FRAC")) {
        const double v = toNum(arg(n, 0, ctx));
        return v - std::trunc(v);
    }
    if (f == QLatin1String("ABS"))
        return std::abs(toNum(arg(n, 0, ctx)));
    if (f == QLatin1String("ROUND")) {  // as amounts round everywhere in the program
        const double decimals = n->args.size() > 1 ? toNum(arg(n, 1, ctx)) : 0;
        // The number of decimals is limited to 15 either way before it becomes an int.
        return text::roundDecimal(toNum(arg(n, 0, ctx)), int(qBound(-15.0, decimals, 15.0)));
    }
    if (f == QLatin1String("ISNULL")) {
        const QVariant v = arg(n, 0, ctx);
        // Empty text counts as null here, unlike in the comparisons, which treat it as a value.
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    }
    return QVariant();
}

// The sum or difference of two whole numbers; one that does not fit in 64 bits is an error (it ends
// the run with this message) rather than a wrapped, wrong value.
qint64 checkedInteger(qint64 a, char op, qint64 b)
{
    qint64 result = 0;
    // The builtin reports overflow without the undefined behaviour of a plain signed addition. The
    // exception is not caught in evaluate or accumulate, so it reaches their caller.
    const bool overflow = op == '+' ? __builtin_add_overflow(a, b, &result) : __builtin_sub_overflow(a, b, &result);
    if (overflow) {
        throw std::overflow_error(QStringLiteral("Desbordamiento en una expresión: %1 %2 %3 no cabe en un número entero")
                                      .arg(a)
                                      .arg(QLatin1Char(op))
                                      .arg(b)
                                      .toStdString());
    }
    return result;
}

// Computes a node from its operands by recursion, whose depth the parser has limited to kMaxDepth.
// Null stands for an unknown value: comparisons and the logical operators pass it on, while plain
// arithmetic reads it as 0.
QVariant eval(const Node *n, const ExpressionContext &ctx)
{
    switch (n->op) {
    case Op::Literal:
        return n->literal;
    case Op::Field:
        return n->slot >= 0 ? ctx.fieldValue(n->slot) : QVariant();
    case Op::Add: {
        const QVariant a = eval(n->args[0].get(), ctx), b = eval(n->args[1].get(), ctx);
        // Text on either side turns the plus into joining, and this is tested first: 'n' + 5 gives
        // n5, even where the other side is a date.
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
            return toStr(a, ctx.format()) + toStr(b, ctx.format());
        if (isDate(a) && !isDate(b))  // a date plus days is a date
            return b.isNull() ? QVariant() : addDays(a, toNum(b));
        if (isDate(b) && !isDate(a))
            return a.isNull() ? QVariant() : addDays(b, toNum(a));
        // Two 64-bit integers are added exactly, since a double loses whole numbers above 2^53.
        // Any other pair of number types is added as doubles.
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong)
            return checkedInteger(a.toLongLong(), '+', b.toLongLong());
        return toNum(a) + toNum(b);
    }
    case Op::Sub: {
        const QVariant a = eval(n->args[0].get(), ctx), b = eval(n->args[1].get(), ctx);
        if (isDate(a) && isDate(b))  // days between two dates
            return daysBetween(b, a);
        // A date minus a number is an earlier date; an unknown number of days gives an unknown
        // date rather than the same one.
        if (isDate(a))
            return b.isNull() ? QVariant() : addDays(a, -toNum(b));
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong)
            return checkedInteger(a.toLongLong(), '-', b.toLongLong());
        return toNum(a) - toNum(b);
    }
    case Op::Mul:
        return toNum(eval(n->args[0].get(), ctx)) * toNum(eval(n->args[1].get(), ctx));
    case Op::Div: {
        // The divisor is evaluated first, and when it is 0 the dividend is not evaluated at all.
        const double d = toNum(eval(n->args[1].get(), ctx));
        return d == 0 ? QVariant(0.0) : QVariant(toNum(eval(n->args[0].get(), ctx)) / d);  // no crash on an empty total
    }
    case Op::Neg:
        // The result is a double even for a whole number, so adding it to something does not take
        // the exact integer path.
        return -toNum(eval(n->args[0].get(), ctx));
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge: {
        const QVariant a = eval(n->args[0].get(), ctx), b = eval(n->args[1].get(), ctx);
        // Must come before compare, which would otherwise treat a null as empty text.
        if (a.isNull() || b.isNull())
            return QVariant();  // a comparison with an unknown value is unknown, as in SQL
        const int c = compare(a, b);
        switch (n->op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Le: return c <= 0;
        case Op::Gt: return c > 0;
        default: return c >= 0;
        }
    }
    case Op::And: {  // false wins over unknown, unknown over true
        const QVariant a = eval(n->args[0].get(), ctx);
        // A false left side settles the result without evaluating the right. An unknown one does
        // not: unknown AND false is false, while unknown AND true stays unknown.
        if (!a.isNull() && !toBool(a))
            return false;
        const QVariant b = eval(n->args[1].get(), ctx);
        if (!b.isNull() && !toBool(b))
            return false;
        return a.isNull() || b.isNull() ? QVariant() : QVariant(true);
    }
    case Op::Or: {  // true wins over unknown, unknown over false
        const QVariant a = eval(n->args[0].get(), ctx);
        // The mirror of AND: a true left side skips the right, unknown OR true is true, and
        // unknown OR false stays unknown.
        if (!a.isNull() && toBool(a))
            return true;
        const QVariant b = eval(n->args[1].get(), ctx);
        if (!b.isNull() && toBool(b))
            return true;
        return a.isNull() || b.isNull() ? QVariant() : QVariant(false);
    }
    case Op::Not: {
        const QVariant a = eval(n->args[0].get(), ctx);
        return a.isNull() ? QVariant() : QVariant(!toBool(a));
    }
    case Op::Call:
        return call(n, ctx);
    case Op::Aggregate:
        // Reads the totals left by accumulate without touching the current row. With no rows SUM,
        // COUNT and AVG give 0, while MIN and MAX give null.
        if (n->name == QLatin1String("SUM"))
            return n->sum;
        if (n->name == QLatin1String("COUNT"))
            return n->count;
        if (n->name == QLatin1String("AVG"))
            return n->count ? n->sum / double(n->count) : 0.0;
        return n->name == QLatin1String("MIN") ? n->min : n->max;
    }
    return QVariant();
}

// Searches the whole tree, including function and aggregate arguments. PAGECOUNT with or without
// parentheses is found, since both forms build the same node.
bool usesPageCountNode(const Node *n)
{
    if (n->op == Op::Call && n->name == QLatin1String("PAGECOUNT"))
        return true;
    for (const auto &a : n->args) {
        if (usesPageCountNode(a.get()))
            return true;
    }
    return false;
}

} // namespace

// These are defined here because unique_ptr needs the complete Node to destroy it, and the header
// only declares the type. After a move the node pointers in the lists stay valid, since the nodes
// themselves stay where they are on the heap.
Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression &&) noexcept = default;
Expression &Expression::operator=(Expression &&) noexcept = default;

bool Expression::parse(const QString &text, QString *error)
{
    m_text = text;
    // The lists are emptied before the old tree is replaced, because they point into it. After a
    // failed parse there is no tree and both lists are empty, so evaluate returns null. A
    // successful parse builds fresh nodes, which need bind again.
    m_aggregates.clear();
    m_fields.clear();
    Parser p(text);
    m_root = p.parseAll();
    if (!m_root) {
        if (error) {
            // Long text is cut to 77 characters plus three dots, 80 in all; the position still
            // refers to the full text and is shown counting from 1.
            const QString shown = text.size() > 80 ? text.left(77) + QStringLiteral("...") : text;
            *error = QStringLiteral("Expresión no válida \"%1\" (posición %2): %3.").arg(shown).arg(p.errorPos + 1).arg(p.error);
        }
        return false;
    }
    collect(m_root.get(), &m_aggregates, &m_fields);
    return true;
}

bool Expression::isValid() const { return m_root != nullptr; }

// One entry for each occurrence, in the order written; a field used twice appears twice.
QList<Expression::FieldRef> Expression::fieldReferences() const
{
    QList<FieldRef> out;
    for (const Node *n : m_fields)
        out.append(n->ref);
    return out;
}

// Stops at the first field the resolver answers with a negative slot. Fields before it are already
// bound and those after it are left as they were, so a failed bind can leave the expression partly
// bound.
bool Expression::bind(const std::function<int(const FieldRef &)> &resolver, QString *error)
{
    for (Node *n : m_fields) {
        n->slot = resolver(n->ref);
        if (n->slot < 0) {
            if (error)
                *error = QStringLiteral("El campo \"%1\" de la expresión \"%2\" no existe.").arg(n->name, m_text);
            return false;
        }
    }
    return true;
}

QVariant Expression::evaluate(const ExpressionContext &ctx) const
{
    return m_root ? eval(m_root.get(), ctx) : QVariant();
}

bool Expression::hasAggregates() const { return !m_aggregates.isEmpty(); }
bool Expression::usesPageCount() const { return m_root && usesPageCountNode(m_root.get()); }

// To be called once for each row, while the context shows that row. Only the aggregates' arguments
// are evaluated, not the expression around them.
void Expression::accumulate(const ExpressionContext &ctx)
{
    for (Node *n : m_aggregates) {
        const QVariant v = n->args.empty() ? QVariant() : eval(n->args[0].get(), ctx);
        // Handled before the null test because COUNT may have no argument, and its value is then
        // null on every row.
        if (n->name == QLatin1String("COUNT")) {
            ++n->count;
            continue;
        }
        // Nulls are left out of the sum and of the count, so AVG over 10, null and 20 is 30 / 2 =
        // 15.
        if (v.isNull())
            continue;
        n->sum += toNum(v);
        ++n->count;
        // The first non-null value is taken as it is; later ones must compare strictly lower, so
        // of equal values the first is kept.
        if (!n->min.isValid() || compare(v, n->min) < 0)
            n->min = v;
        if (!n->max.isValid() || compare(v, n->max) > 0)
            n->max = v;
    }
}

// Clears the totals only; the tree and the field slots remain, so no new parse or bind is needed.
void Expression::resetAggregates()
{
    for (Node *n : m_aggregates) {
        n->sum = 0;
        n->count = 0;
        n->min = QVariant();
        n->max = QVariant();
    }
}

// Booleans are not numbers here, which is why toNum, toBool and compare test for them separately.
bool Expression::isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Without a mask, or for a value that is neither number nor date, the text is the same as STR
// gives; a mask on text or a boolean has no effect.
QString Expression::toText(const QVariant &v, const QString &mask, const text::FormatSettings &fs)
{
    if (!mask.isEmpty()) {
        if (isNumber(v))
            return text::formatFloat(mask, v.toDouble(), fs);
        if (isDate(v))
            return text::formatDateTime(mask, v.toDateTime(), fs);
    }
    return toStr(v, fs);
}

} // namespace report
