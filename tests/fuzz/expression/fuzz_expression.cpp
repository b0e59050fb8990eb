// A layout expression as a user types it in the designer: it parses or is refused with a message,
// and what parses evaluates against fields of every kind without faulting.

#include "platform/report/model/expression.h"
#include "tests/fuzz/fuzztarget.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Answers evaluation with fixed values, the clock included, so an input that faults does so again
// when replayed.
class Context : public report::ExpressionContext
{
public:
    QVariant fieldValue(int slot) const override
    {
        // Five kinds of value take turns by slot: a double, a text, a leap-day date-time, a
        // negative integer and an invalid QVariant. Slot 7, for example, gives the date-time.
        switch (slot % 5) {
        case 0: return 1234.5;
        case 1: return QStringLiteral("12.345");
        case 2: return QDateTime(QDate(2016, 2, 29), QTime(23, 59));
        case 3: return -7;
        default: return QVariant();
        }
    }
    QString fieldText(int slot) const override { return fieldValue(slot).toString(); }
    int pageNumber() const override { return 3; }
    QVariant pageCount() const override { return 9; }
    QDateTime now() const override { return QDateTime(QDate(2026, 1, 1), QTime(12, 0)); }
    QString reportTitle() const override { return QStringLiteral("Título"); }
    const text::FormatSettings &format() const override { return m_format; }

private:
    text::FormatSettings m_format;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    report::Expression e;
    QString error;
    if (!e.parse(text, &error)) {
        if (error.isEmpty()) {
            std::fprintf(stderr, "refused without a message\n");
            std::abort();
        }
        return 0;
    }
    int next = 0;
    // Slots are handed out from 0 in the order bind asks for them, so a sixth one reads the same
    // value as the first. A refused bind ends the input with no message required.
    if (!e.bind([&next](const report::Expression::FieldRef &) { return next++; }, &error))
        return 0;
    const Context ctx;
    e.accumulate(ctx);
    e.accumulate(ctx);
    const QVariant v = e.evaluate(ctx);
    // The texts are dropped: the calls run for faults, once with a numeric pattern and once with
    // an empty one.
    report::Expression::toText(v, QStringLiteral("#,##0.00"), ctx.format());
    report::Expression::toText(v, QString(), ctx.format());
    return 0;
}
